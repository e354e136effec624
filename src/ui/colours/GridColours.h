#pragma once

#include <QObject>

class FlexGrid;

// Tints each lesson's subject cell and room cell with its subject's colour and gives them the
// dark text that reads on every tint. It follows the grid's one path of changes, so a lesson
// written, cleared, loaded or taken back is coloured at once.
class GridColours : public QObject {
    Q_OBJECT

public:
    // Lives as long as the grid, as its child.
    explicit GridColours(FlexGrid *grid);

private:
    void recolour();

    FlexGrid *m_grid;
};
