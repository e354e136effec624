#pragma once

#include <QObject>

class FlexGrid;

// One lesson at a time: the slot of the grid's current cell (its subject or its room cell) is
// emptied, copied, cut or pasted into, and a lesson dropped on another slot moves or is copied
// there. Each is one change through the grid, so one undo step. On a fixed cell nothing happens.
class LessonCommands : public QObject {
    Q_OBJECT

public:
    explicit LessonCommands(FlexGrid *grid, QObject *parent = nullptr);

    void deleteLesson();
    // An empty slot copies nothing: the clipboard keeps what it held.
    void copyLesson();
    void cutLesson();
    void pasteLesson();
    // The cells name the slots; Qt::CopyAction copies, any other action moves. A drop on the
    // slot it came from, or of an empty slot, changes nothing.
    void dropLesson(int fromCol, int fromRow, int toCol, int toRow, Qt::DropAction action);

private:
    FlexGrid *m_grid;
};
