#include "export/CalendarTerm.h"

namespace {

constexpr int daysInWeek = 7;
constexpr int shortestTermDays = 4 * daysInWeek;

} // namespace

CalendarTerm CalendarTerm::byDefault(const QDate &today)
{
    const int toMonday = (daysInWeek + Qt::Monday - today.dayOfWeek()) % daysInWeek;
    const QDate first = today.addDays(toMonday);
    const QDate earliestEnd = first.addDays(shortestTermDays);
    const QDate summer(earliestEnd.year(), 6, 30);
    const QDate last = earliestEnd <= summer ? summer : QDate(earliestEnd.year(), 12, 31);
    return CalendarTerm(first, last);
}

bool CalendarTerm::isValid() const
{
    return m_first.isValid() && m_last.isValid() && m_first <= m_last;
}
