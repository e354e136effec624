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
//
// With two weeks a weekly lesson fills its slot as above; a slot whose lesson alternates is
// split across, the числитель's half above and the знаменатель's below, the subject half of
// each with a small "ч" or "з" in its corner.
class PaperLayout {
public:
    static constexpr qreal basePointSize = 10;
    static constexpr qreal paddingPoints = 1.5;
    // A slot without any lesson keeps this share of a slot's height.
    static constexpr qreal emptySlotShare = 0.4;
    // The header row takes at most this share of the grid's height.
    static constexpr qreal headingRowMaxShare = 0.2;
    // The size of the marks of a split slot's halves.
    static constexpr qreal markPointSize = 6;
    static QString markOf(int week); // "ч", "з"

    struct Cell {
        int col = -1;
        int row = -1;    // the first row the cell covers
        int rowSpan = 1; // the slots of a lesson's run
        // Half of an alternating slot: the index of its week; -1 for the whole slot.
        int week = -1;
        QRectF rect;     // the cell, grid lines on its edges
        QRectF textRect; // the cell less its padding: the text's room
        QString text;    // the cell's text as shown, before it is laid out
        PaperText::Block block;
        PaperText::Block mark; // "ч" or "з" in the subject half of an alternating slot
    };

    struct Grid {
        QRectF rect;
        qreal pointSize = basePointSize; // the size every cell starts from
        QList<qreal> colWidths;          // one per column, together rect's width
        QList<qreal> rowHeights;         // one per row, together rect's height
        // Column after column, each column from the top; a row a cell above covers has none.
        QList<Cell> cells;

        // The cell that covers the grid cell (of a split slot, its upper half), or null
        // outside the grid.
        const Cell *cellAt(int col, int row) const;
        // The half of a split slot that shows week `week`, or the cell over the whole slot.
        const Cell *cellAt(int col, int row, int week) const;
    };

    // The grid of the group's weeks filling `rect`, measured for `device` (whose resolution sets
    // the size of a point in its pixels, the unit of `rect`). Two weeks share their slots;
    // the headings, labels and times are the first week's.
    static Grid lay(const QList<NamedWeek> &weeks, const QRectF &rect, const QPaintDevice *device);
};
