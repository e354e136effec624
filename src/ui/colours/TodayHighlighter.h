#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>

class FlexGrid;
class GroupTimetable;
class QTimer;

// Marks today's day heading and the label cells of the slot running now. One single-shot
// timer waits for the next moment the mark can change; the mark is checked again when the
// window is activated or the pointer comes over it (the timer's clock may have stood still
// while the computer slept) and after every change of the group's week, since a load brings
// new times.
class TodayHighlighter : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // Lives as long as the grid, as its child; `group` (whose week the grid shows) outlives it.
    // The clock is the computer's.
    TodayHighlighter(FlexGrid *grid, const GroupTimetable *group);

    // Reads the time from `clock` from now on, and marks again at once.
    void setClock(Clock clock);

    // The cells marked now, as (col, row).
    const QList<QPoint> &marked() const { return m_marked; }
    // When the timer next looks at the clock.
    const QDateTime &nextCheck() const { return m_nextCheck; }

signals:
    // The clock went past midnight (or was set to another day): what depends on the date may
    // look again.
    void dayChanged(const QDate &today);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mark();

    FlexGrid *m_grid;
    const GroupTimetable *m_group;
    QTimer *m_timer;
    Clock m_clock;
    QList<QPoint> m_marked;
    QDateTime m_nextCheck;
    QDate m_day; // of the last check
};
