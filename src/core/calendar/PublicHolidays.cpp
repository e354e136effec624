#include "calendar/PublicHolidays.h"

#include "export/CalendarTerm.h"

#include <QDate>

namespace {

struct DayOfYear {
    int month;
    int day;
};

// In the order of the year, so the dates come out sorted.
constexpr DayOfYear holidays[] = {
    {1, 1}, {1, 2},  {1, 3}, {1, 4}, {1, 5}, {1, 6},  {1, 7},
    {1, 8}, {2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}, {11, 4},
};

} // namespace

QList<QDate> PublicHolidays::within(const CalendarTerm &term)
{
    QList<QDate> days;
    if (!term.isValid())
        return days;
    for (int year = term.first().year(); year <= term.last().year(); ++year) {
        for (const DayOfYear &holiday : holidays) {
            const QDate date(year, holiday.month, holiday.day);
            if (date >= term.first() && date <= term.last())
                days.append(date);
        }
    }
    return days;
}
