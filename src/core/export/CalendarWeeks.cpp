#include "export/CalendarWeeks.h"

#include "timetable/Week.h"

namespace {

using Kind = WeekParity::Kind;

// The last slot of the run of equal lessons that holds `slot`, and its first in `*first`.
int runAround(const Week &week, int day, int slot, int *first)
{
    const Lesson lesson = week.lesson(day, slot);
    int from = slot;
    while (from > TimetableLayout::firstSlot && week.lesson(day, from - 1) == lesson)
        --from;
    int to = slot;
    while (to < TimetableLayout::lastSlot && week.lesson(day, to + 1) == lesson)
        ++to;
    *first = from;
    return to;
}

// The week with its headings, labels and times, and no lesson.
Week withoutLessons(const Week &week)
{
    Week empty = week;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
            empty.setLesson(day, slot, Lesson());
    }
    return empty;
}

} // namespace

QList<IcsWriter::TermWeek> CalendarWeeks::two(const Week &numerator, const Week &denominator)
{
    Week shared = withoutLessons(numerator);
    Week numeratorOnly = shared;
    Week denominatorOnly = withoutLessons(denominator);
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            const Lesson first = numerator.lesson(day, slot);
            const Lesson second = denominator.lesson(day, slot);
            // A slot is shared only when its whole run is: a double lesson in one week and a
            // single one in the other are two lessons of their own weeks.
            int firstFrom = 0;
            int secondFrom = 0;
            const bool same = first == second &&
                              runAround(numerator, day, slot, &firstFrom) ==
                                  runAround(denominator, day, slot, &secondFrom) &&
                              firstFrom == secondFrom;
            if (same) {
                shared.setLesson(day, slot, first);
                continue;
            }
            numeratorOnly.setLesson(day, slot, first);
            denominatorOnly.setLesson(day, slot, second);
        }
    }
    return {IcsWriter::TermWeek{shared, std::nullopt},
            IcsWriter::TermWeek{numeratorOnly, Kind::Numerator},
            IcsWriter::TermWeek{denominatorOnly, Kind::Denominator}};
}
