#pragma once

#include "export/CalendarTerm.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTimeZone>

// What a calendar export covers, as the term dialog shows it and the group keeps it: the days
// of the term, the time zone of its lessons and the days without lessons inside it.
struct TermChoice {
    CalendarTerm term;
    QTimeZone zone;
    QList<QDate> daysOff; // in order, inside the term
    // Why the zone is UTC when the system's zone gave it; empty for a zone the group keeps or
    // the system's own.
    QString zoneNotice;
};
