#pragma once

#include "timetable/WeekParity.h"

#include <QDate>
#include <QString>
#include <optional>

class GroupSettings;

// The group's term and which of its two weeks comes first, as its settings keep them
// ([term] first=, last=, parity=): what tells which week is now. Without a term, or with one
// that is not whole, no week is now.
class GroupTerm {
public:
    static QString section() { return QStringLiteral("term"); }

    struct Now {
        WeekParity::Kind kind = WeekParity::Kind::Numerator;
        int number = 0; // the term's week, from 1
    };

    GroupTerm() = default;
    GroupTerm(const QDate &first, const QDate &last, WeekParity::Kind firstWeek);

    // Dates are written as yyyy-MM-dd; parity is "numerator" or "denominator" (read also as
    // "числитель", "знаменатель", "2").
    static GroupTerm read(const GroupSettings &settings);
    // Only this section's own keys: the others of [term] stay as they are.
    void writeTo(GroupSettings &settings) const;

    bool isSet() const { return m_first.isValid() && m_last.isValid() && m_first <= m_last; }
    const QDate &first() const { return m_first; }
    const QDate &last() const { return m_last; }
    WeekParity::Kind firstWeek() const { return m_firstWeek; }

    // The week `date` falls in, from the first to the last day of the term; nothing outside it.
    std::optional<Now> at(const QDate &date) const;
    // "сейчас числитель, 5-я неделя"; empty outside the term.
    QString nowText(const QDate &date) const;

private:
    QDate m_first;
    QDate m_last;
    WeekParity::Kind m_firstWeek = WeekParity::Kind::Numerator;
};
