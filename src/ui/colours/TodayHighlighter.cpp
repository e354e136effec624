#include "colours/TodayHighlighter.h"

#include "group/GroupTimetable.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/TodayMark.h"
#include "timetable/Week.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <utility>

TodayHighlighter::TodayHighlighter(FlexGrid *grid, const GroupTimetable *group)
    : QObject(grid)
    , m_grid(grid)
    , m_group(group)
    , m_timer(new QTimer(this))
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    m_timer->setSingleShot(true);
    // Exact, so the one wake-up comes at the boundary and not a little before it.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { mark(); });
    connect(group, &GroupTimetable::changed, this, [this] { mark(); });
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] { mark(); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    mark();
            });
    grid->window()->installEventFilter(this);
    mark();
}

void TodayHighlighter::setClock(Clock clock)
{
    m_clock = std::move(clock);
    mark();
}

bool TodayHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Enter)
        mark();
    return QObject::eventFilter(watched, event);
}

void TodayHighlighter::mark()
{
    const QDateTime now = m_clock();
    const Week &week = m_group->week();
    const TodayMark today = TodayMark::at(week, now);

    // Of two weeks, only the one the term says is now has today in it; without a term, both.
    const std::optional<GroupTerm::Now> thisWeek = m_group->term().at(now.date());
    const int currentWeek = thisWeek && thisWeek->kind == WeekParity::Kind::Denominator
                                ? GroupTimetable::secondWeek
                                : GroupTimetable::firstWeek;
    const bool shown = !m_group->twoWeeks() || !thisWeek || m_group->shownWeek() == currentWeek;
    QList<QPoint> cells;
    if (shown)
        cells.append(QPoint(Week::subjectCol(today.day()), 0));
    if (shown && today.slot() != TodayMark::noSlot) {
        for (int col = 0; col < TimetableLayout::fixedCols; ++col)
            cells.append(QPoint(col, today.slot()));
    }
    if (cells != m_marked) {
        for (const QPoint &cell : std::as_const(m_marked))
            m_grid->setCellLook(cell.x(), cell.y(), GridCellDelegate::TodayRole, QVariant());
        for (const QPoint &cell : std::as_const(cells))
            m_grid->setCellLook(cell.x(), cell.y(), GridCellDelegate::TodayRole, true);
        m_marked = cells;
    }

    m_nextCheck = today.nextChange();
    // The boundary is always ahead; the bounds only keep a clock that jumps within an int.
    m_timer->start(int(qBound(qint64(1), now.msecsTo(m_nextCheck), qint64(24 * 3600 * 1000))));
    if (now.date() != m_day) {
        m_day = now.date();
        emit dayChanged(m_day);
    }
}
