#pragma once

#include <QObject>

class FlexGrid;
class SubjectColours;

// Tints each lesson's subject cell and room cell with its subject's colour and gives them the
// dark text that reads on every tint. It follows the grid's one path of changes, so a lesson
// written, cleared, loaded or taken back is coloured at once, and `colours` follows the grid
// with it.
class GridColours : public QObject {
    Q_OBJECT

public:
    // Lives as long as the grid, as its child; `colours` outlives it.
    GridColours(FlexGrid *grid, SubjectColours *colours);

private:
    void recolour();

    FlexGrid *m_grid;
    SubjectColours *m_colours;
};
