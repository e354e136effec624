#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class GroupSettings;

// What the group's last calendar export wrote of each lesson, kept in the group's settings so
// that the next export can cancel the lessons gone since:
//
//     [calendar]
//     4f1c…@zorvel=20260901T053000Z 20260901T070000Z FREQ=WEEKLY;UNTIL=20261231T205959Z 94060926
//
// A line that cannot be read is left out: its lesson is not cancelled, nothing worse.
class CalendarHistory {
public:
    struct Event {
        QByteArray uid;
        QDateTime start; // the first lesson's start and end, in UTC
        QDateTime end;
        QByteArray rule; // the RRULE's value, as written
        qint64 sequence = 0;

        friend bool operator==(const Event &a, const Event &b)
        {
            return a.uid == b.uid && a.start == b.start && a.end == b.end && a.rule == b.rule &&
                   a.sequence == b.sequence;
        }
    };

    static QString section() { return QStringLiteral("calendar"); }

    static QList<Event> read(const GroupSettings &settings);
    // Replaces what the group remembers; GroupSettings::keep() writes it.
    static void remember(GroupSettings *settings, const QList<Event> &events);

    // "20260901T053000Z".
    static QByteArray utcText(const QDateTime &moment);
};
