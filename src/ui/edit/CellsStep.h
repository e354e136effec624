#pragma once

#include "timetable/CellChange.h"
#include "timetable/CellChanges.h"
#include "timetable/CellEdit.h"

#include <QList>
#include <QUndoCommand>

class FlexGrid;
class GroupTimetable;

// One step of the undo history: the cells one change replaced, with their texts before and
// after, in the week it changed. Undo and redo show that week and write the cells back through
// the grid's one path of changes, so everyone who follows the grid sees them too; a step that
// turned the second week on or off turns it back, through the group, as one change.
class CellsStep : public QUndoCommand {
public:
    CellsStep(FlexGrid *grid, GroupTimetable *group, const CellChanges &changes,
              const QString &name);

    void undo() override;
    void redo() override;

    const QList<CellChange> &cells() const { return m_changes.cells; }
    const CellChanges &changes() const { return m_changes; }

private:
    void write(const QList<CellEdit> &edits, ChangeKind kind);

    FlexGrid *m_grid;
    GroupTimetable *m_group;
    CellChanges m_changes;
    bool m_written = true; // the change is in the grid already when the step is made
};
