#include "calendar/TermProposal.h"

#include "export/CalendarTerm.h"

#include <QDate>

namespace {

constexpr int daysInWeek = 7;

QDate springFirst(int year)
{
    const QDate february(year, 2, 1);
    const int toMonday = (daysInWeek + Qt::Monday - february.dayOfWeek()) % daysInWeek;
    return february.addDays(toMonday + daysInWeek);
}

} // namespace

CalendarTerm TermProposal::studyTerm(const QDate &day)
{
    const int year = day.year();
    const QDate springLast(year, 6, 30);
    if (day <= springLast)
        return CalendarTerm(springFirst(year), springLast);
    return CalendarTerm(QDate(year, 9, 1), QDate(year, 12, 31));
}

CalendarTerm TermProposal::propose(const QDate &today)
{
    const CalendarTerm term = studyTerm(today);
    return CalendarTerm(qMax(today, term.first()), term.last());
}
