#include "print/WeekDrawing.h"

#include "colours/RgbColour.h"

#include <QPainter>

namespace {

constexpr Rgb headingBackground{0xe8e8e8};
constexpr Rgb gridColour{0x606060};
constexpr qreal gridPoints = 0.5;
constexpr qreal dayLinePoints = 1.2;
// The title line is twice as high as its text's size.
constexpr qreal titleLineShare = 2;

void drawText(QPainter &painter, const PaperText::Block &block)
{
    painter.setFont(PaperText::font(block.pointSize, block.bold));
    // Each line as one run of text, so that a PDF reader finds its words whole.
    for (const PaperText::Line &line : block.lines) {
        if (!line.text.isEmpty())
            painter.drawText(line.origin, line.text);
    }
}

} // namespace

WeekDrawing::WeekDrawing(const QList<NamedWeek> &weeks, const QString &title,
                         const SubjectPalette::Assignment &colours)
    : m_weeks(weeks)
    , m_title(title)
    , m_colours(colours)
{
}

WeekDrawing::Layout WeekDrawing::layout(const QRectF &pageRect, const QPaintDevice *device) const
{
    Layout result;
    const qreal padding = PaperText::pointsToPixels(PaperLayout::paddingPoints, device);
    result.titleRect =
        QRectF(pageRect.topLeft(),
               QSizeF(pageRect.width(),
                      PaperText::pointsToPixels(titlePointSize * titleLineShare, device)));
    result.title =
        PaperText::fit(m_title, result.titleRect.adjusted(padding, padding, -padding, -padding),
                       titlePointSize, device, true);
    const QRectF gridRect(pageRect.left(), result.titleRect.bottom(), pageRect.width(),
                          pageRect.bottom() - result.titleRect.bottom());
    result.grid = PaperLayout::lay(m_weeks, gridRect, device);
    return result;
}

std::optional<Rgb> WeekDrawing::background(const PaperLayout::Cell &cell) const
{
    if (TimetableLayout::isFixed(cell.col, cell.row))
        return headingBackground;
    const int day = Week::dayOfCol(cell.col);
    if (day == 0 || m_weeks.isEmpty())
        return std::nullopt;
    return SubjectPalette::colourOf(m_colours,
                                    m_weeks.first().week.lesson(day, cell.row).subjectCell());
}

void WeekDrawing::paint(QPainter &painter, const QRectF &pageRect) const
{
    const QPaintDevice *device = painter.device();
    const Layout drawn = layout(pageRect, device);
    const PaperLayout::Grid &grid = drawn.grid;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    for (const PaperLayout::Cell &cell : grid.cells) {
        if (const std::optional<Rgb> fill = background(cell))
            painter.fillRect(cell.rect, toColor(*fill));
    }
    QPen thin(toColor(gridColour), PaperText::pointsToPixels(gridPoints, device));
    painter.setPen(thin);
    painter.setBrush(Qt::NoBrush);
    for (const PaperLayout::Cell &cell : grid.cells)
        painter.drawRect(cell.rect);
    // A firmer line before each day, below the headings and round the grid keeps the pairs of
    // columns together.
    QPen firm(thin);
    firm.setWidthF(PaperText::pointsToPixels(dayLinePoints, device));
    painter.setPen(firm);
    const QRectF &frame = grid.rect;
    painter.drawRect(frame);
    qreal left = frame.left();
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const int day = Week::dayOfCol(col);
        if (day > 0 && col == Week::subjectCol(day))
            painter.drawLine(QPointF(left, frame.top()), QPointF(left, frame.bottom()));
        left += grid.colWidths.at(col);
    }
    const qreal headingBottom = frame.top() + grid.rowHeights.at(0);
    painter.drawLine(QPointF(frame.left(), headingBottom), QPointF(frame.right(), headingBottom));

    painter.setPen(toColor(SubjectPalette::textColour()));
    drawText(painter, drawn.title);
    for (const PaperLayout::Cell &cell : grid.cells) {
        painter.save();
        painter.setClipRect(cell.rect); // nothing spills into the next cell
        drawText(painter, cell.block);
        painter.restore();
    }
    painter.restore();
}
