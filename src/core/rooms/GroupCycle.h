#pragma once

#include "export/CalendarTerm.h"
#include "timetable/WeekParity.h"

#include <QString>

#include <optional>

class GroupSettings;

// How a group's weeks go, as its settings file keeps them:
//
//     [weeks]
//     two=true
//     [term]
//     first=2025-09-01
//     last=2025-12-30
//     parity=числитель
//
// A group with two weeks keeps the знаменатель in file2.txt beside file.txt, the числитель.
class GroupCycle {
public:
    static QString secondWeekFileName() { return QStringLiteral("file2.txt"); }

    static QString weeksSection() { return QStringLiteral("weeks"); }
    static QString twoKey() { return QStringLiteral("two"); }
    static QString termSection() { return QStringLiteral("term"); }
    static QString firstKey() { return QStringLiteral("first"); }
    static QString lastKey() { return QStringLiteral("last"); }
    static QString parityKey() { return QStringLiteral("parity"); }

    // "true" or "false" in [weeks] two says; without either, a second week's file there does.
    static bool twoWeeks(const GroupSettings &settings, bool secondWeekFileThere);
    // Both days, written as 2025-09-01, real and in order; otherwise none.
    static std::optional<CalendarTerm> term(const GroupSettings &settings);
    // What the week holding the term's first day is: "знаменатель" (or "2", "denominator")
    // says so, anything else is the числитель.
    static WeekParity::Kind firstWeek(const GroupSettings &settings);
};
