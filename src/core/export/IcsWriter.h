#pragma once

#include "calendar/CalendarHistory.h"
#include "export/CalendarTerm.h"
#include "shared/Result.h"
#include "timetable/Week.h"
#include "timetable/WeekParity.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The week as an iCalendar file that a phone's or a mail program's calendar imports: every
// lesson repeats through the term at the grid's wall-clock times in the group's time zone,
// skipping the days off. A run of slots of one day holding the same lesson is one event.
class IcsWriter {
public:
    struct DaySlot {
        int day = 0; // 1 Monday ... 7 Sunday
        int slot = 0;
    };

    // A week of the timetable and the weeks of the term it stands for: every week, or every
    // other week from the first of its kind.
    struct TermWeek {
        Week week;
        std::optional<WeekParity::Kind> parity; // none: every week
    };

    struct Request {
        QList<TermWeek> weeks;
        CalendarTerm term;
        WeekParity::Kind firstWeek = WeekParity::Kind::Numerator; // the week of the first day
        QTimeZone zone;
        QList<QDate> daysOff;
        // Tells this group's events apart from every other group's; with a lesson's subject and
        // its place among that subject's lessons of the week it makes the event's identity, so
        // a re-import moves a moved lesson instead of doubling it.
        QString groupId;
        QString title; // the group's, which names the calendar in a client
        // What the group's last export wrote: what is not there any more is cancelled.
        QList<CalendarHistory::Event> previous;
    };

    struct Calendar {
        QByteArray bytes; // never empty
        // Lessons left out because their slot's time could not be read, and the same as a
        // Russian message for a box; empty when every lesson went in.
        QList<DaySlot> unreadable;
        QString unreadableReport;
        int events = 0;
        int cancelled = 0;
        // What the calendar holds of each lesson, for the group to remember.
        QList<CalendarHistory::Event> written;
    };

    // The request for the one week of a group whose lessons are the same every week.
    static Request everyWeek(const Week &week);

    // The calendar, or why there is none. `now` stamps the export and orders it after earlier
    // ones.
    static Result<Calendar> write(const Request &request, const QDateTime &now);

    // A text value with its backslashes, semicolons, commas and line breaks escaped, and the
    // control characters other than the tab dropped, as RFC 5545 allows none in a text.
    static QString escapeText(const QString &text);
    // One content line, folded into lines of at most 75 octets, each ended by CR LF; a
    // character's UTF-8 bytes are never split.
    static QByteArray foldLine(const QByteArray &line);
};
