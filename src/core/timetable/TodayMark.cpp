#include "timetable/TodayMark.h"

#include "timetable/SlotTime.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <optional>

TodayMark::TodayMark(int day, int slot, const QDateTime &nextChange)
    : m_day(day)
    , m_slot(slot)
    , m_nextChange(nextChange)
{
}

TodayMark TodayMark::at(const Week &week, const QDateTime &now)
{
    const QTime time = now.time();
    int slot = noSlot;
    std::optional<QTime> next;
    const auto consider = [&](const QTime &boundary) {
        if (boundary > time && (!next || boundary < *next))
            next = boundary;
    };
    for (int s = TimetableLayout::firstSlot; s <= TimetableLayout::lastSlot; ++s) {
        const std::optional<TimeRange> range = SlotTime::parse(week.slotTime(s));
        if (!range)
            continue;
        if (slot == noSlot && range->start <= time && time < range->end)
            slot = s;
        consider(range->start);
        consider(range->end);
    }
    // The same kind of time as `now` (local, UTC or a zone), so the wait is measured right.
    QDateTime change = now;
    if (next) {
        change.setTime(*next);
    } else {
        change.setDate(now.date().addDays(1));
        change.setTime(QTime(0, 0));
    }
    return TodayMark(now.date().dayOfWeek(), slot, change);
}
