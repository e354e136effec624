#pragma once

#include <Qt>

class FlexGrid;

// What a user's hands do to the grid: a click on a cell, and a drop of one cell onto another
// as the end of a drag delivers it (a real drag needs a real screen).
class GridHands {
public:
    static void click(FlexGrid *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClick(FlexGrid *grid, int col, int row);
    // A right click: the press makes the cell current, then the grid is asked for its menu.
    static void contextMenu(FlexGrid *grid, int col, int row);
    // True when the grid took the drop (and accepted the drag over that cell).
    static bool drop(FlexGrid *grid, int fromCol, int fromRow, int toCol, int toRow,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};
