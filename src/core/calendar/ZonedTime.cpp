#include "calendar/ZonedTime.h"

#include <QDateTime>
#include <QTimeZone>

QByteArray ZonedTime::property(const char *name, const QTimeZone &zone, const QDate &date,
                               const QTime &time)
{
    return QByteArray(name) + ";TZID=" + tzid(zone) + ':' + wallClock(date, time);
}

QByteArray ZonedTime::tzid(const QTimeZone &zone)
{
    const QByteArray id = zone.id();
    const bool plain = !id.contains(':') && !id.contains(';') && !id.contains(',');
    return plain ? id : '"' + id + '"';
}

QByteArray ZonedTime::wallClock(const QDate &date, const QTime &time)
{
    return (date.toString(QStringLiteral("yyyyMMdd")) + u'T' +
            time.toString(QStringLiteral("HHmmss")))
        .toLatin1();
}

QByteArray ZonedTime::untilUtc(const QTimeZone &zone, const QDate &lastDay)
{
    const QDateTime end(lastDay, QTime(23, 59, 59), zone);
    return end.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}
