#pragma once

#include <QObject>

class FlexGrid;
class QUndoStack;
struct CellChanges;

// The undo history of one grid. Every edit the grid reports becomes one step holding only the
// cells it changed; a load is no step and starts the history afresh. The stack's clean state
// is the state last loaded or saved. The history keeps at most stepLimit steps, and steps whose
// texts take at most textLimit bytes: beyond either, the oldest steps go (the newest stays,
// however large).
class EditHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int stepLimit = 1000;
    static constexpr qsizetype textLimit = qsizetype(256) * 1024 * 1024;

    explicit EditHistory(FlexGrid *grid, QObject *parent = nullptr);
    ~EditHistory() override;

    QUndoStack *stack() const { return m_stack; }
    // The bytes of the texts the steps hold, counted as if none shared its text with another.
    qsizetype textBytes() const { return m_bytes; }

    void undo();
    void redo();
    // The grid now holds what the timetable file holds.
    void markSaved();

signals:
    // A step was taken or the history emptied. The stack's own signals miss a step taken
    // while the history is full, which leaves the number of steps as it was.
    void recorded();

private:
    void record(const CellChanges &changes);
    // Drops the oldest steps until their texts are within textLimit again.
    void dropOldest();

    FlexGrid *m_grid;
    QUndoStack *m_stack;
    qsizetype m_bytes = 0;
};
