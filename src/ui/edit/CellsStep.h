#pragma once

#include "timetable/CellChange.h"

#include <QList>
#include <QUndoCommand>

class FlexGrid;

// One step of the undo history: the cells one change replaced, with their texts before and
// after. Undo and redo write them back through the grid's one path of changes, so everyone who
// follows the grid sees them too.
class CellsStep : public QUndoCommand {
public:
    CellsStep(FlexGrid *grid, const QList<CellChange> &cells, const QString &name);

    void undo() override;
    void redo() override;

    const QList<CellChange> &cells() const { return m_cells; }

private:
    FlexGrid *m_grid;
    QList<CellChange> m_cells;
    bool m_written = true; // the change is in the grid already when the step is made
};
