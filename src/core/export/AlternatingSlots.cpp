#include "export/AlternatingSlots.h"

#include "timetable/NamedWeek.h"
#include "timetable/Week.h"

bool AlternatingSlots::alternates(const QList<NamedWeek> &weeks, int day, int slot)
{
    if (weeks.size() < 2)
        return false;
    return weeks.at(0).week.lesson(day, slot) != weeks.at(1).week.lesson(day, slot);
}

bool AlternatingSlots::dayAlternates(const QList<NamedWeek> &weeks, int day)
{
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
        if (alternates(weeks, day, slot))
            return true;
    }
    return false;
}

Week AlternatingSlots::weekly(const QList<NamedWeek> &weeks)
{
    if (weeks.isEmpty())
        return Week();
    Week week = weeks.first().week;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            if (alternates(weeks, day, slot))
                week.setLesson(day, slot, Lesson());
        }
    }
    return week;
}

Week AlternatingSlots::alternating(const QList<NamedWeek> &weeks, int index)
{
    if (index < 0 || index >= weeks.size())
        return Week();
    Week week = weeks.at(index).week;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            if (!alternates(weeks, day, slot))
                week.setLesson(day, slot, Lesson());
        }
    }
    return week;
}
