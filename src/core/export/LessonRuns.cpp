#include "export/LessonRuns.h"

#include "timetable/Week.h"

QList<LessonRuns::Run> LessonRuns::of(const Week &week)
{
    QList<Run> runs;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day)
        runs.append(ofDay(week, day));
    return runs;
}

QList<LessonRuns::Run> LessonRuns::ofDay(const Week &week, int day)
{
    QList<Run> runs;
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
        const Lesson lesson = week.lesson(day, slot);
        if (lesson.isEmpty())
            continue;
        if (!runs.isEmpty() && runs.last().lastSlot == slot - 1 && runs.last().lesson == lesson)
            runs.last().lastSlot = slot;
        else
            runs.append(Run{day, slot, slot, lesson});
    }
    return runs;
}
