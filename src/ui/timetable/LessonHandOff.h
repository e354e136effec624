#pragma once

#include "entry/EntryResult.h"
#include "entry/frmpr.h"
#include "timetable/Lesson.h"

#include <QPointer>
#include <QtGlobal>

class FlexGrid;
class GroupTimetable;
class QTimer;
class QWidget;

// How a lesson gets from the entry dialog into the week: opening the dialog for a subject cell
// (its heading names the slot, the timetable window is disabled until OK or Cancel) and, once an
// answer waits, writing it into the slots from the edit target down. The dialog never calls
// back: it leaves its answer in the entry result, which the poll takes.
class LessonHandOff {
public:
    // `py` is the timetable window's edit target row, which the dialog reads; `timer` is the
    // poll, run only while a dialog is open or an answer waits. All outlive the hand-off.
    LessonHandOff(FlexGrid *grid, GroupTimetable *group, qint16 &py, QTimer *timer,
                  QWidget *window);
    // The dialog has no owner; it ends with the hand-off.
    ~LessonHandOff();
    LessonHandOff(const LessonHandOff &) = delete;
    LessonHandOff &operator=(const LessonHandOff &) = delete;

    // Opens a freshly loaded dialog for the subject cell (col, row), which becomes the edit
    // target; a slot that holds a lesson opens with it.
    void open(int col, int row);
    // The poll's tick: writes a waiting answer at the edit target it was given for, closes the
    // dialog and stops the poll; with no answer it only stops the poll once the dialog is gone.
    void tick();
    bool answerWaits() const { return m_result.otv == -1; }

    const EntryResult &result() const { return m_result; }
    frmpr *dialog() const { return m_entry.data(); }

private:
    FlexGrid *m_grid;
    GroupTimetable *m_group;
    qint16 &m_py;
    QTimer *m_timer;
    QWidget *m_window;
    qint16 px = 0;    // subject column of the lesson being edited
    Lesson m_offered; // what that slot held when its dialog opened
    EntryResult m_result;
    QPointer<frmpr> m_entry;
};
