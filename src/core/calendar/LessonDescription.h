#pragma once

#include <QString>

struct TimeRange;

// What a calendar event says of its lesson's place in the day: "1 пара, 8:30–10:00" for one
// slot, "2–3 пары, 10:10–13:20" for a run of slots.
class LessonDescription {
public:
    // The slot numbers are places in the day, ordinals ("вторая–третья пары"), so a run of
    // slots takes the plural whatever its last number: "5–6 пары", never the "5–6 пар" that
    // would read as "five or six lessons". `time` runs from the first slot's start to the last
    // slot's end.
    static QString text(int firstSlot, int lastSlot, const TimeRange &time);
};
