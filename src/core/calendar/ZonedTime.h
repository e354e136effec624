#pragma once

#include <QByteArray>

class QDate;
class QTime;
class QTimeZone;

// Dates and times of a calendar file in the group's time zone: a lesson keeps its wall-clock
// time on every date, across a summer-time switch too, and a client that has its own rules for
// the zone or reads the file's VTIMEZONE places it in the same hour.
class ZonedTime {
public:
    // "DTSTART;TZID=Europe/Berlin:20270329T083000": a content line, unfolded, without its line
    // end; EXDATE takes the same form as DTSTART.
    static QByteArray property(const char *name, const QTimeZone &zone, const QDate &date,
                               const QTime &time);
    // The zone's id as a TZID parameter value, quoted when it holds a character that ends a
    // parameter ("UTC+03:00").
    static QByteArray tzid(const QTimeZone &zone);
    // "20270329T083000": a local date and time without a zone.
    static QByteArray wallClock(const QDate &date, const QTime &time);
    // "20270630T215959Z": the last second of `lastDay` in the zone, in UTC, as an RRULE's UNTIL
    // must be when DTSTART names a zone.
    static QByteArray untilUtc(const QTimeZone &zone, const QDate &lastDay);
};
