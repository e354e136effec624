#include "timetable/WeekParity.h"

namespace {

constexpr int daysInWeek = 7;

// Rounds towards minus infinity, so the week before the first counts as 0, not 1.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

WeekParity::WeekParity(const QDate &termFirst, Kind firstWeek)
    : m_firstMonday(termFirst.addDays(Qt::Monday - termFirst.dayOfWeek()))
    , m_firstWeek(firstWeek)
{
}

int WeekParity::weekNumber(const QDate &date) const
{
    return static_cast<int>(floorDiv(m_firstMonday.daysTo(date), daysInWeek)) + 1;
}

WeekParity::Kind WeekParity::kindOf(const QDate &date) const
{
    const bool sameAsFirst = (weekNumber(date) - 1) % 2 == 0;
    return sameAsFirst ? m_firstWeek : other(m_firstWeek);
}

QDate WeekParity::firstDate(int dayOfWeek, Kind kind, const QDate &from) const
{
    const QDate day = from.addDays((daysInWeek + dayOfWeek - from.dayOfWeek()) % daysInWeek);
    return kindOf(day) == kind ? day : day.addDays(daysInWeek);
}

WeekParity::Kind WeekParity::other(Kind kind)
{
    return kind == Kind::Numerator ? Kind::Denominator : Kind::Numerator;
}
