#pragma once

#include <QDate>

// The days a calendar export covers: lessons repeat every week from the first day to the last.
class CalendarTerm {
public:
    CalendarTerm() = default;
    CalendarTerm(const QDate &first, const QDate &last)
        : m_first(first)
        , m_last(last)
    {
    }

    const QDate &first() const { return m_first; }
    const QDate &last() const { return m_last; }
    // Both days real and the last not before the first.
    bool isValid() const;

private:
    QDate m_first;
    QDate m_last;
};
