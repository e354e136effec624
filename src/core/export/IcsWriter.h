#pragma once

#include "shared/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class CalendarTerm;
class Week;

// The week as an iCalendar file that a phone's calendar imports: every lesson repeats weekly
// through the term. A run of slots of one day holding the same lesson is one event.
class IcsWriter {
public:
    struct DaySlot {
        int day = 0; // 1 Monday ... 7 Sunday
        int slot = 0;
    };

    struct Calendar {
        QByteArray bytes; // never empty
        // Lessons left out because their slot's time could not be read, and the same as a
        // Russian message for a box; empty when every lesson went in.
        QList<DaySlot> unreadable;
        QString unreadableReport;
        int events = 0;
    };

    // `group` tells the calendars of different groups apart (the working folder's canonical
    // path): with the day and the first slot it makes an event's identity, so a re-import
    // replaces the events of an earlier one. `now` stamps the export and orders it after
    // earlier ones.
    // The calendar, or why there is none.
    static Result<Calendar> write(const Week &week, const CalendarTerm &term, const QString &group,
                                  const QDateTime &now);

    // A text value with its backslashes, semicolons, commas and line breaks escaped, and the
    // control characters other than the tab dropped, as RFC 5545 allows none in a text.
    static QString escapeText(const QString &text);
    // One content line, folded into lines of at most 75 octets, each ended by CR LF; a
    // character's UTF-8 bytes are never split.
    static QByteArray foldLine(const QByteArray &line);
};
