#pragma once

#include <QObject>

class FlexGrid;
class GroupTimetable;
class QUndoStack;
struct CellChanges;

// The undo history of one group's week, as its grid shows it. Every edit the group's document
// reports becomes one step holding only the cells it changed; a load is no step and starts the
// history afresh. The stack's clean state is the document's: clean exactly when the week holds
// what its file holds. The history keeps at most stepLimit steps, and steps whose texts take at
// most textLimit bytes: beyond either, the oldest steps go (the newest stays, however large).
class EditHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int stepLimit = 1000;
    static constexpr qsizetype textLimit = qsizetype(256) * 1024 * 1024;

    // Steps are written back through `grid`, whose current cell follows them; both outlive the
    // history.
    EditHistory(GroupTimetable *group, FlexGrid *grid, QObject *parent = nullptr);
    ~EditHistory() override;

    QUndoStack *stack() const { return m_stack; }
    // The bytes of the texts the steps hold, counted as if none shared its text with another.
    qsizetype textBytes() const { return m_bytes; }

    void undo();
    void redo();

signals:
    // A step was taken or the history emptied. The stack's own signals miss a step taken
    // while the history is full, which leaves the number of steps as it was.
    void recorded();

private:
    void record(const CellChanges &changes);
    // Drops the oldest steps until their texts are within textLimit again.
    void dropOldest();
    // The stack's clean state made the document's.
    void followState();

    GroupTimetable *m_group;
    FlexGrid *m_grid;
    QUndoStack *m_stack;
    qsizetype m_bytes = 0;
    bool m_stepping = false; // the stack is running a step: its index is not yet where it goes
};
