#include "edit/CellsStep.h"

#include "timetable/CellEdit.h"
#include "timetable/FlexGrid.h"

CellsStep::CellsStep(FlexGrid *grid, const QList<CellChange> &cells, const QString &name)
    : QUndoCommand(name)
    , m_grid(grid)
    , m_cells(cells)
{
}

void CellsStep::undo()
{
    // Backwards, so the first cell the change wrote ends up current.
    QList<CellEdit> edits;
    edits.reserve(m_cells.size());
    for (auto cell = m_cells.crbegin(); cell != m_cells.crend(); ++cell)
        edits.append(CellEdit{cell->col, cell->row, cell->oldText});
    m_grid->applyChanges(edits, ChangeKind::Undo);
    m_written = false;
}

void CellsStep::redo()
{
    // The stack redoes a step as it takes it; that change is already written.
    if (m_written)
        return;
    QList<CellEdit> edits;
    edits.reserve(m_cells.size());
    for (const CellChange &cell : m_cells)
        edits.append(CellEdit{cell.col, cell.row, cell.newText});
    m_grid->applyChanges(edits, ChangeKind::Redo);
    m_written = true;
}
