#include "rooms/RoomClashText.h"

#include "timetable/Week.h"

#include <QStringList>

QString RoomClashText::line(const RoomClash &clash)
{
    return dayName(clash.day) + QStringLiteral(": ") + side(clash.first) + QStringLiteral(" — ") +
           side(clash.second);
}

QString RoomClashText::side(const RoomClash::Side &side)
{
    QString text = side.title;
    const QString cycle = weeks(side);
    if (!cycle.isEmpty())
        text += QStringLiteral(" (") + cycle + u')';
    text += QStringLiteral(", %1 пара").arg(side.slot);
    const QString time = side.time.trimmed();
    if (!time.isEmpty())
        text += QStringLiteral(" (") + time + u')';
    const QString lesson = side.lesson.title().trimmed();
    if (!lesson.isEmpty())
        text += QStringLiteral(", «") + lesson + u'»';
    return text + QStringLiteral(", аудитория «") + side.lesson.room().trimmed() + u'»';
}

QString RoomClashText::dayName(int day)
{
    static const QStringList names = {
        QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
        QStringLiteral("Четверг"),     QStringLiteral("Пятница"), QStringLiteral("Суббота"),
        QStringLiteral("Воскресенье"),
    };
    return day >= Week::firstDay && day <= Week::lastDay ? names.at(day - Week::firstDay)
                                                         : QString();
}

QString RoomClashText::weeks(const RoomClash::Side &side)
{
    if (!side.twoWeeks)
        return QString();
    switch (side.weeks) {
    case RoomClash::Weeks::Numerator:
        return QStringLiteral("числитель");
    case RoomClash::Weeks::Denominator:
        return QStringLiteral("знаменатель");
    case RoomClash::Weeks::Every:
        break;
    }
    return QStringLiteral("каждую неделю");
}
