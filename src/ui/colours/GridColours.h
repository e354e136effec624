#pragma once

#include <QObject>

class FlexGrid;
class GroupTimetable;

// Tints each lesson's subject cell and room cell with its subject's colour, as the group's
// document assigns it, and gives them the dark text that reads on every tint. It follows the
// document's one path of changes, so a lesson written, cleared, loaded or taken back is
// coloured at once.
class GridColours : public QObject {
    Q_OBJECT

public:
    // Lives as long as the grid, as its child; `group` outlives it.
    GridColours(FlexGrid *grid, const GroupTimetable *group);

private:
    void recolour();

    FlexGrid *m_grid;
    const GroupTimetable *m_group;
};
