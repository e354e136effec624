#pragma once

#include "timetable/Lesson.h"

#include <QString>

// Two lessons of two groups in one room at the same time on some date.
struct RoomClash {
    // The weeks of a group's cycle in which the clash takes place. A group with one week has
    // every week; so has a two-week group whose clash comes in both weeks.
    enum class Weeks { Every, Numerator, Denominator };
    // The week to show for a clash of `weeks`: 0 for the числитель (or the one week), 1 for
    // the знаменатель.
    static int weekIndexOf(Weeks weeks) { return weeks == Weeks::Denominator ? 1 : 0; }

    struct Side {
        QString title;
        QString folder;
        int slot = 0;  // 1 to 6
        QString time;  // the slot's time as the group writes it ("8:30-10:00"), maybe empty
        Lesson lesson; // the subject cell and the room as written
        Weeks weeks = Weeks::Every;
        bool twoWeeks = false; // the group has a числитель and a знаменатель
        bool open = false;

        int weekIndex() const { return weekIndexOf(weeks); }
    };

    int day = 0; // 1 (Monday) to 7 (Sunday), by the column pair
    Side first;  // the open group's side when it takes part
    Side second;
};
