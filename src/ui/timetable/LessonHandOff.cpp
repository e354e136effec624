#include "timetable/LessonHandOff.h"

#include "entry/frmpr.h"
#include "group/GroupTimetable.h"
#include "shared/NumberText.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QLabel>
#include <QTimer>
#include <QWindow>

LessonHandOff::LessonHandOff(FlexGrid *grid, GroupTimetable *group, qint16 &py, QTimer *timer,
                             QWidget *window)
    : m_grid(grid)
    , m_group(group)
    , m_py(py)
    , m_timer(timer)
    , m_window(window)
{
}

LessonHandOff::~LessonHandOff()
{
    delete m_entry.data();
}

void LessonHandOff::open(int col, int row)
{
    // Every lesson gets a freshly loaded dialog: its lists are read again. A slot that holds a
    // lesson opens with it, not with the rows of hyphens, so that OK does not overwrite it.
    m_offered = m_group->week().lesson(Week::dayOfCol(col), row);
    if (!m_entry || !m_entry->isVisible())
        m_entry = new frmpr(m_result, m_py, *m_group, m_window);
    if (!m_offered.isEmpty())
        m_entry->startWith(m_offered.subject(), m_offered.type(), m_offered.room());
    QLabel *lbl = m_entry->lbl();
    lbl->setText(QString());
    m_grid->setCol(col);
    m_grid->setRow(0);
    lbl->setText(m_grid->text());
    m_grid->setCol(0);
    m_grid->setRow(row);
    lbl->setText(lbl->text() + QStringLiteral(" ") + NumberText::withSignPlace(row) +
                 QStringLiteral(" пара"));
    m_window->setEnabled(false);
    // No owner, but the window manager keeps the dialog above the window it is bound for:
    // a dialog lost behind a disabled window looks like a frozen program.
    m_entry->winId();
    if (QWindow *handle = m_entry->windowHandle())
        handle->setTransientParent(m_window->windowHandle());
    m_entry->show();
    m_entry->raise();
    m_entry->activateWindow();
    m_py = qint16(row);
    px = qint16(col);
    m_timer->start();
}

void LessonHandOff::tick()
{
    if (m_result.otv != -1) {
        if (!m_entry || !m_entry->isVisible())
            m_timer->stop(); // the dialog was left without an answer
        return;
    }
    // Top down, in each slot the subject cell before the room cell.
    const Lesson answer = m_offered.answered(m_result.pr, m_result.tip, m_result.aud);
    QList<CellEdit> lesson;
    for (int i = 0; i < int(m_result.kolvo) && m_py + i <= TimetableLayout::lastSlot; ++i) {
        lesson.append(CellEdit{px, m_py + i, answer.subjectCell()});
        lesson.append(CellEdit{px + 1, m_py + i, answer.room()});
    }
    m_grid->applyChanges(lesson, ChangeKind::Lesson);
    m_result.otv = 0;
    if (m_entry && m_entry->isVisible())
        m_entry->close();
    m_timer->stop();
}
