#include "edit/EditHistory.h"

#include "edit/CellsStep.h"
#include "edit/StepName.h"
#include "timetable/CellChanges.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"

#include <QUndoStack>

EditHistory::EditHistory(FlexGrid *grid, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_stack(new QUndoStack(this))
{
    m_stack->setUndoLimit(stepLimit);
    connect(m_grid, &FlexGrid::cellsChanged, this,
            [this](const CellChanges &changes) { record(changes); });
    connect(m_grid, &FlexGrid::loaded, this, [this] {
        m_stack->clear();
        emit recorded();
    });
}

EditHistory::~EditHistory()
{
    // A history that ends is no change of steps: the stack empties itself without a word, so
    // nobody hears from it while the window around it is taken apart.
    m_stack->blockSignals(true);
}

void EditHistory::undo()
{
    m_stack->undo();
}

void EditHistory::redo()
{
    m_stack->redo();
}

void EditHistory::markSaved()
{
    m_stack->setClean();
}

void EditHistory::record(const CellChanges &changes)
{
    switch (changes.kind) {
    case ChangeKind::Load: // no step: the history starts afresh on loaded
    case ChangeKind::Undo:
    case ChangeKind::Redo:
        return;
    default:
        break;
    }
    m_stack->push(new CellsStep(m_grid, changes.cells, StepName::of(changes, m_grid->week())));
    emit recorded();
}
