#include "edit/LessonCommands.h"

#include "edit/LessonClipboard.h"
#include "timetable/CellEdit.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>

namespace {

int subjectColOf(int col)
{
    return Week::subjectCol(Week::dayOfCol(col));
}

// Both cells of the slot, the given cell last: the last cell written stays current.
QList<CellEdit> slotEdits(int col, int row, const QString &subjectCell, const QString &room)
{
    const int subject = subjectColOf(col);
    const CellEdit subjectEdit{subject, row, subjectCell};
    const CellEdit roomEdit{subject + 1, row, room};
    if (col == subject)
        return {roomEdit, subjectEdit};
    return {subjectEdit, roomEdit};
}

} // namespace

LessonCommands::LessonCommands(FlexGrid *grid, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
{
    connect(m_grid, &FlexGrid::cellDropped, this,
            [this](int fromCol, int fromRow, int toCol, int toRow, Qt::DropAction action) {
                dropLesson(fromCol, fromRow, toCol, toRow, action);
            });
}

void LessonCommands::deleteLesson()
{
    const int col = m_grid->col();
    const int row = m_grid->row();
    if (TimetableLayout::isFixed(col, row))
        return;
    m_grid->applyChanges(slotEdits(col, row, QString(), QString()), ChangeKind::Delete);
}

void LessonCommands::copyLesson()
{
    const int col = m_grid->col();
    const int row = m_grid->row();
    if (TimetableLayout::isFixed(col, row))
        return;
    const Lesson lesson = m_grid->week().lesson(Week::dayOfCol(col), row);
    if (lesson.isEmpty())
        return;
    QGuiApplication::clipboard()->setMimeData(LessonClipboard::toMime(lesson));
}

void LessonCommands::cutLesson()
{
    const int col = m_grid->col();
    const int row = m_grid->row();
    if (TimetableLayout::isFixed(col, row) ||
        m_grid->week().lesson(Week::dayOfCol(col), row).isEmpty())
        return;
    copyLesson();
    deleteLesson();
}

void LessonCommands::pasteLesson()
{
    const int col = m_grid->col();
    const int row = m_grid->row();
    if (TimetableLayout::isFixed(col, row))
        return;
    const auto pasted = LessonClipboard::fromMime(QGuiApplication::clipboard()->mimeData());
    if (!pasted)
        return;
    const Lesson now = m_grid->week().lesson(Week::dayOfCol(col), row);
    m_grid->applyChanges(
        slotEdits(col, row, pasted->subjectCell, pasted->room.value_or(now.room())),
        ChangeKind::Paste);
}

void LessonCommands::dropLesson(int fromCol, int fromRow, int toCol, int toRow,
                                Qt::DropAction action)
{
    if (TimetableLayout::isFixed(fromCol, fromRow) || TimetableLayout::isFixed(toCol, toRow) ||
        fromCol >= TimetableLayout::cols || toCol >= TimetableLayout::cols ||
        fromRow > TimetableLayout::lastSlot || toRow > TimetableLayout::lastSlot)
        return;
    const int fromDay = Week::dayOfCol(fromCol);
    const int toDay = Week::dayOfCol(toCol);
    if (fromDay == toDay && fromRow == toRow)
        return;
    const Lesson lesson = m_grid->week().lesson(fromDay, fromRow);
    if (lesson.isEmpty())
        return;
    // The slot left is emptied first and the slot reached written last, so it is current.
    QList<CellEdit> edits;
    if (action != Qt::CopyAction)
        edits = slotEdits(fromCol, fromRow, QString(), QString());
    edits += slotEdits(toCol, toRow, lesson.subjectCell(), lesson.room());
    m_grid->applyChanges(edits, action == Qt::CopyAction ? ChangeKind::Paste : ChangeKind::Move);
}
