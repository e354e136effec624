#pragma once

#include "timetable/Week.h"

#include <QList>
#include <QString>

// A week of the group's timetable under the name a reader knows it by. The exports take the
// group's weeks as a list of these, in the order the group keeps them: today a group has one.
struct NamedWeek {
    QString name;
    Week week;

    // What a group with one week calls it where a name is shown: "Расписание".
    static QString singleName();
    // A group's one week, named so.
    static QList<NamedWeek> single(const Week &week);
};
