#pragma once

#include <QDate>

// Which of the two alternating weeks a date falls in. Weeks are calendar weeks, Monday to
// Sunday, counted from the one holding the term's first day: a term that starts midweek or
// runs across New Year keeps alternating, and days off never shift the count.
class WeekParity {
public:
    enum class Kind { Numerator, Denominator }; // числитель, знаменатель

    // `termFirst` is a real date; `firstWeek` is what the week holding it is.
    WeekParity(const QDate &termFirst, Kind firstWeek);

    // 1 for the week holding the term's first day, 2 for the next; 0, -1... for the weeks
    // before it.
    int weekNumber(const QDate &date) const;
    // Outside the term too, the weeks keep alternating.
    Kind kindOf(const QDate &date) const;
    // The first date on or after `from` that is `dayOfWeek` (1 Monday ... 7 Sunday) of a week
    // of that kind: where a lesson of one week only starts repeating every other week.
    QDate firstDate(int dayOfWeek, Kind kind, const QDate &from) const;

    static Kind other(Kind kind);

private:
    QDate m_firstMonday;
    Kind m_firstWeek;
};
