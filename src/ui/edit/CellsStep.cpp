#include "edit/CellsStep.h"

#include "group/GroupTimetable.h"
#include "timetable/CellEdit.h"
#include "timetable/FlexGrid.h"

CellsStep::CellsStep(FlexGrid *grid, GroupTimetable *group, const CellChanges &changes,
                     const QString &name)
    : QUndoCommand(name)
    , m_grid(grid)
    , m_group(group)
    , m_changes(changes)
{
}

void CellsStep::write(const QList<CellEdit> &edits, ChangeKind kind)
{
    if (m_changes.weeksToggled) {
        m_group->toggleWeeks(m_changes.week, edits, kind);
        if (!edits.isEmpty() && m_group->shownWeek() == m_changes.week) {
            m_grid->setCol(edits.last().col);
            m_grid->setRow(edits.last().row);
        }
        return;
    }
    // The week the step changed is shown first: the user sees what undo gives back.
    m_group->showWeek(m_changes.week);
    if (m_group->shownWeek() == m_changes.week)
        m_grid->applyChanges(edits, kind);
    else
        m_group->apply(m_changes.week, edits, kind);
}

void CellsStep::undo()
{
    // Backwards, so the first cell the change wrote ends up current.
    QList<CellEdit> edits;
    edits.reserve(m_changes.cells.size());
    for (auto cell = m_changes.cells.crbegin(); cell != m_changes.cells.crend(); ++cell)
        edits.append(CellEdit{cell->col, cell->row, cell->oldText});
    write(edits, ChangeKind::Undo);
    m_written = false;
}

void CellsStep::redo()
{
    // The stack redoes a step as it takes it; that change is already written.
    if (m_written)
        return;
    QList<CellEdit> edits;
    edits.reserve(m_changes.cells.size());
    for (const CellChange &cell : m_changes.cells)
        edits.append(CellEdit{cell.col, cell.row, cell.newText});
    write(edits, ChangeKind::Redo);
    m_written = true;
}
