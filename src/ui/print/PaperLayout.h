#pragma once

#include "print/PaperText.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPaintDevice;
struct NamedWeek;

// Where the week's grid goes on paper, cell by cell, and how each cell's text is laid out in
// it; painting is left to the caller. The columns follow the content: each is at least as wide
// as its longest word at the grid's size, and what the page has beyond that goes to the subject
// columns of the days that have lessons, in proportion to their longest text; a day without
// lessons stays narrow. When even those least widths do not fit the page, the grid's size
// shrinks, down to PaperText::minPointSize, before any word is broken. A lesson over several
// consecutive slots is one cell over them, in its subject column and in its room column. A
// lesson's text is its title (ShownText), without a " - " that joins nothing.
class PaperLayout {
public:
    static constexpr qreal basePointSize = 10;
    static constexpr qreal paddingPoints = 1.5;
    // A slot without any lesson keeps this share of a slot's height.
    static constexpr qreal emptySlotShare = 0.4;
    // The header row takes at most this share of the grid's height.
    static constexpr qreal headingRowMaxShare = 0.2;

    struct Cell {
        int col = -1;
        int row = -1;    // the first row the cell covers
        int rowSpan = 1; // the slots of a lesson's run
        QRectF rect;     // the cell, grid lines on its edges
        QRectF textRect; // the cell less its padding: the text's room
        QString text;    // the cell's text as shown, before it is laid out
        PaperText::Block block;
    };

    struct Grid {
        QRectF rect;
        qreal pointSize = basePointSize; // the size every cell starts from
        QList<qreal> colWidths;          // one per column, together rect's width
        QList<qreal> rowHeights;         // one per row, together rect's height
        // Column after column, each column from the top; a row a cell above covers has none.
        QList<Cell> cells;

        // The cell that covers the grid cell, or null outside the grid.
        const Cell *cellAt(int col, int row) const;
    };

    // The grid of the group's weeks filling `rect`, measured for `device` (whose resolution sets
    // the size of a point in its pixels, the unit of `rect`). A group has one week today, the
    // list's first; a second one's lessons will share their slots with the first's.
    static Grid lay(const QList<NamedWeek> &weeks, const QRectF &rect, const QPaintDevice *device);
};
