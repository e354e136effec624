#pragma once

#include "export/CalendarTerm.h"
#include "timetable/WeekParity.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTimeZone>

// The group's term as the term dialog shows it and the group keeps it: its days, which of two
// weeks its first week is, the time zone of its lessons and the days without lessons inside it.
// What tells which week is now, and what a calendar export covers.
struct TermChoice {
    CalendarTerm term;
    WeekParity::Kind firstWeek = WeekParity::Kind::Numerator;
    QTimeZone zone;
    QList<QDate> daysOff; // in order, inside the term
    // Why the zone is UTC when the system's zone gave it; empty for a zone the group keeps or
    // the system's own.
    QString zoneNotice;
};
