#pragma once

#include <QDateTime>

class Week;

// What the grid marks as today at a given moment: the day (1 Monday ... 7 Sunday, the pair at
// that position) and the slot whose time text covers the moment, if any, and the moment at
// which that answer next changes, so that a single timer can wait for it.
class TodayMark {
public:
    static constexpr int noSlot = 0;

    // A slot runs from its start up to, not including, its end; a slot whose time text has no
    // time range never runs. When two slots overlap, the first one counts.
    static TodayMark at(const Week &week, const QDateTime &now);

    int day() const { return m_day; }
    int slot() const { return m_slot; }
    // The next start or end of a slot later today, or else the next midnight.
    const QDateTime &nextChange() const { return m_nextChange; }

private:
    TodayMark(int day, int slot, const QDateTime &nextChange);

    int m_day;
    int m_slot;
    QDateTime m_nextChange;
};
