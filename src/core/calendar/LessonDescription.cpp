#include "calendar/LessonDescription.h"

#include "timetable/SlotTime.h"

namespace {

const QChar enDash(0x2013);

QString clock(const QTime &time)
{
    return time.toString(QStringLiteral("H:mm"));
}

} // namespace

QString LessonDescription::text(int firstSlot, int lastSlot, const TimeRange &time)
{
    const QString hours = clock(time.start) + enDash + clock(time.end);
    if (lastSlot == firstSlot)
        return QStringLiteral("%1 пара, %2").arg(QString::number(firstSlot), hours);
    return QStringLiteral("%1%2%3 пары, %4")
        .arg(QString::number(firstSlot), enDash, QString::number(lastSlot), hours);
}
