#pragma once

#include "colours/Rgb.h"
#include "colours/SubjectPalette.h"
#include "print/PaperLayout.h"
#include "print/PaperText.h"
#include "timetable/NamedWeek.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPaintDevice;
class QPainter;

// The week drawn for paper and pictures, from the group's weeks and their subjects' colours
// alone: a title line, then the grid laid out by PaperLayout, every word of a cell whole on
// its line wherever a size down to 6 pt lets it be, and a lesson over several slots one cell.
class WeekDrawing {
public:
    static constexpr qreal titlePointSize = 14;

    struct Layout {
        QRectF titleRect;       // the title line
        PaperText::Block title; // the folder's name, bold
        PaperLayout::Grid grid;
    };

    WeekDrawing(const QList<NamedWeek> &weeks, const QString &title,
                const SubjectPalette::Assignment &colours);

    // The layout on `device` (whose resolution sets the font sizes) inside `pageRect`.
    Layout layout(const QRectF &pageRect, const QPaintDevice *device) const;
    // Draws the layout for the painter's device.
    void paint(QPainter &painter, const QRectF &pageRect) const;

    // A cell's fill: the headings' grey, a lesson's subject colour, or none.
    std::optional<Rgb> background(const PaperLayout::Cell &cell) const;

private:
    QList<NamedWeek> m_weeks;
    QString m_title;
    SubjectPalette::Assignment m_colours;
};
