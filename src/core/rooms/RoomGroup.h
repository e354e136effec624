#pragma once

#include "export/CalendarTerm.h"
#include "timetable/Week.h"
#include "timetable/WeekParity.h"

#include <QList>
#include <QString>

#include <optional>

// One group as the room check sees it: its timetable, one week or two, and the calendar that
// tells when each week takes place.
struct RoomGroup {
    QString title;  // what the check calls the group: its folder's name
    QString folder; // the folder's canonical path; groups of one folder are never compared
    QList<Week> weeks; // one week, or two: the числитель first, then the знаменатель
    // The group's term: its lessons take place from the first day to the last, and its two
    // weeks alternate from the week holding the first day. Without one the group keeps to the
    // other group's calendar: its числитель meets the other's числитель.
    std::optional<CalendarTerm> term;
    WeekParity::Kind firstWeek =
        WeekParity::Kind::Numerator; // the week holding the term's first day
    bool open = false; // the group in the window, named first in its clashes and sorted first

    bool hasTwoWeeks() const { return weeks.size() > 1; }
};
