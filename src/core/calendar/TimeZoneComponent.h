#pragma once

#include <QByteArray>
#include <QList>

class CalendarTerm;
class QTimeZone;

// The VTIMEZONE component that tells a calendar client the zone's offsets over a term, for the
// clients that do not know the zone by its id.
class TimeZoneComponent {
public:
    // Content lines, unfolded and without line ends, from BEGIN:VTIMEZONE to END:VTIMEZONE.
    // A zone with summer time gets yearly STANDARD and DAYLIGHT rules (Outlook follows a
    // switch only by such rules), checked against the zone's own changes up to the term's
    // last day; a zone whose changes follow no yearly rule gets each change as a part of its
    // own. A zone with no change since a year before the term (Europe/Moscow since 2014, UTC)
    // gets one STANDARD part. The term must be valid.
    static QList<QByteArray> lines(const QTimeZone &zone, const CalendarTerm &term);
};
