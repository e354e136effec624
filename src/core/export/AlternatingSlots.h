#pragma once

#include <QList>

class Week;
struct NamedWeek;

// How the exports show a group's two weeks in one grid: a slot that holds the same lesson in
// both (or nothing in both) is weekly and shown once over the whole slot, its runs as
// LessonRuns finds them; a slot whose lessons differ alternates, and each week's lesson is shown
// apart, the числитель first. With fewer than two weeks nothing alternates.
class AlternatingSlots {
public:
    static bool alternates(const QList<NamedWeek> &weeks, int day, int slot);
    // Whether any slot of the day alternates.
    static bool dayAlternates(const QList<NamedWeek> &weeks, int day);
    // The first week with every alternating slot left empty: the lessons of every week.
    static Week weekly(const QList<NamedWeek> &weeks);
    // Week `index` with only its alternating slots' lessons.
    static Week alternating(const QList<NamedWeek> &weeks, int index);
};
