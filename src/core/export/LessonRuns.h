#pragma once

#include "timetable/Lesson.h"

#include <QList>

class Week;

// A lesson as a reader sees it: one that fills several consecutive slots of a day (the same
// subject cell and the same room cell, one after the other) is one run over them, its text
// once. Every slot that holds anything is in exactly one run; empty slots are in none.
class LessonRuns {
public:
    struct Run {
        int day = 0;       // 1 Monday ... 7 Sunday
        int firstSlot = 0; // 1 to 6
        int lastSlot = 0;  // firstSlot or later
        Lesson lesson;

        int slotCount() const { return lastSlot - firstSlot + 1; }
        bool covers(int slot) const { return slot >= firstSlot && slot <= lastSlot; }

        friend bool operator==(const Run &a, const Run &b)
        {
            return a.day == b.day && a.firstSlot == b.firstSlot && a.lastSlot == b.lastSlot &&
                   a.lesson == b.lesson;
        }
    };

    // The runs of the whole week, day after day, each day's from its first slot down.
    static QList<Run> of(const Week &week);
    // The runs of one day.
    static QList<Run> ofDay(const Week &week, int day);
};
