#pragma once

#include "colours/Rgb.h"
#include "colours/SubjectPalette.h"
#include "timetable/Week.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPaintDevice;
class QPainter;

// The week drawn for paper and pictures, from the week value and its subjects' colours alone: a
// title line, then the grid as on screen, every text wrapped inside its own cell.
class WeekDrawing {
public:
    // Longer texts are cut to this many characters before any layout, so a cell of megabytes
    // costs no more than a full one.
    static constexpr int maxChars = 400;
    static constexpr qreal cellPointSize = 10;
    // A text that does not fit shrinks down to this size before it is shortened with "…".
    static constexpr qreal minPointSize = 6;
    static constexpr qreal titlePointSize = 14;

    // One text as laid out: where it goes and how it is drawn. Rectangles in device pixels.
    struct Cell {
        int col = -1; // grid cell; -1, -1 for the title line
        int row = -1;
        QRectF rect;     // the cell, grid lines on its edges
        QRectF textRect; // the cell less its padding: the text's room
        QString text;    // as drawn: whole, or shortened with "…"
        bool shortened = false;
        qreal pointSize = cellPointSize;
        bool bold = false;
        bool anywhere = false; // broken inside words, as no size let it wrap at blanks
        QList<QRectF> lines;   // each laid-out line, its natural width
        std::optional<Rgb> background;
    };
    struct Layout {
        Cell title;
        QList<Cell> cells; // every grid cell, column after column as in the file
        const Cell &cell(int col, int row) const
        {
            return cells.at(TimetableLayout::itemIndex(col, row));
        }
    };

    WeekDrawing(const Week &week, const QString &title, const SubjectPalette::Assignment &colours);

    // The layout on `device` (whose resolution sets the font sizes) inside `pageRect`.
    Layout layout(const QRectF &pageRect, QPaintDevice *device) const;
    // Draws the layout for the painter's device.
    void paint(QPainter &painter, const QRectF &pageRect) const;

    static QFont font(qreal pointSize, bool bold);

private:
    Week m_week;
    QString m_title;
    SubjectPalette::Assignment m_colours;
};
