#include "print/WeekDrawing.h"

#include "colours/RgbColour.h"
#include "export/LineBreaks.h"
#include "shared/AppFont.h"
#include "shared/ShortText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr Rgb headingBackground{0xe8e8e8};
constexpr Rgb gridColour{0x606060};
constexpr qreal pointStep = 0.5;
constexpr qreal gridPoints = 0.5;
constexpr qreal dayLinePoints = 1.2;
constexpr qreal paddingPoints = 1.5;
constexpr qreal headingRowShare = 0.3; // of a slot row's height
// Wider than on screen, as the paper's font is larger than the screen's.
constexpr qreal timeColTwips = 1400;
constexpr qreal roomColTwips = 600;
// A day without lessons keeps this share of its width, a slot without any of its height.
constexpr qreal emptyDayShare = 0.8;
constexpr qreal emptySlotShare = 0.4;

qreal pointsToPixels(qreal points, const QPaintDevice *device)
{
    return points * device->logicalDpiY() / 72.0;
}

// Lays `text` out in `room` (a size) and centres it; false when it does not fit. Breaking
// inside words is the last resort, after the smaller sizes.
bool layOut(QTextLayout &layout, const QSizeF &room, bool anywhere)
{
    QTextOption option(Qt::AlignLeft); // centred by hand below, so that line rects are exact
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                : QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    bool fits = true;
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (line.naturalTextWidth() > room.width() || height > room.height()) {
            fits = false;
            break;
        }
        lines.append(line);
    }
    layout.endLayout();
    if (fits) {
        const qreal top = (room.height() - height) / 2;
        for (QTextLine &line : lines)
            line.setPosition(QPointF((room.width() - line.naturalTextWidth()) / 2, top + line.y()));
    }
    return fits;
}

bool fits(const QString &text, qreal pointSize, bool bold, bool anywhere, const QSizeF &room,
          QPaintDevice *device)
{
    QTextLayout layout(text, WeekDrawing::font(pointSize, bold), device);
    return layOut(layout, room, anywhere);
}

// The text as drawn: at most `maxChars` of it, with "…" where it was cut; line breaks in a cell
// break the line, as on screen and in every export.
QString printable(const QString &text, qsizetype maxChars)
{
    const QChar lineSeparator(QChar::LineSeparator);
    return LineBreaks::replaced(ShortText::of(text, maxChars, ShortText::Lines::Keep),
                                QStringView(&lineSeparator, 1));
}

// The largest size at which the whole text fits; failing that, as much of it as fits at the
// smallest size, with "…".
void fit(WeekDrawing::Cell &cell, const QString &full, qreal from, QPaintDevice *device)
{
    const QSizeF room = cell.textRect.size();
    const QString whole = printable(full, WeekDrawing::maxChars);
    const bool cut = full.size() > WeekDrawing::maxChars;
    for (const bool anywhere : {false, true}) {
        for (qreal size = from; size >= WeekDrawing::minPointSize; size -= pointStep) {
            if (fits(whole, size, cell.bold, anywhere, room, device)) {
                cell.text = whole;
                cell.shortened = cut;
                cell.pointSize = size;
                cell.anywhere = anywhere;
                return;
            }
        }
    }
    cell.pointSize = WeekDrawing::minPointSize;
    cell.shortened = true;
    cell.anywhere = true;
    // Shorter than anything tried above: every length gets its "…".
    qsizetype lo = 0; // printable(full, lo) fits (or lo is 0)
    qsizetype hi = qMin<qsizetype>(full.size(), WeekDrawing::maxChars) - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(printable(full, mid), cell.pointSize, cell.bold, true, room, device))
            lo = mid;
        else
            hi = mid - 1;
    }
    cell.text = printable(full, lo);
    if (lo == 0 && !fits(cell.text, cell.pointSize, cell.bold, true, room, device))
        cell.text.clear(); // a cell too small for even "…"
}

// Lays out the cell's final text and records its lines; the same call draws it.
void finish(WeekDrawing::Cell &cell, QPaintDevice *device, QPainter *painter = nullptr)
{
    cell.lines.clear();
    if (cell.text.isEmpty())
        return;
    QTextLayout layout(cell.text, WeekDrawing::font(cell.pointSize, cell.bold), device);
    layOut(layout, cell.textRect.size(), cell.anywhere);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        cell.lines.append(QRectF(cell.textRect.topLeft() + line.position(),
                                 QSizeF(line.naturalTextWidth(), line.height())));
    }
    if (painter)
        layout.draw(painter, cell.textRect.topLeft());
}

bool dayIsEmpty(const Week &week, int day)
{
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
        if (!week.lesson(day, slot).isEmpty())
            return false;
    }
    return true;
}

bool slotIsEmpty(const Week &week, int slot)
{
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        if (!week.lesson(day, slot).isEmpty())
            return false;
    }
    return true;
}

} // namespace

WeekDrawing::WeekDrawing(const Week &week, const QString &title,
                         const SubjectPalette::Assignment &colours)
    : m_week(week)
    , m_title(title)
    , m_colours(colours)
{
}

QFont WeekDrawing::font(qreal pointSize, bool bold)
{
    QFont f = AppFont::classic();
    f.setPointSizeF(pointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

WeekDrawing::Layout WeekDrawing::layout(const QRectF &pageRect, QPaintDevice *device) const
{
    Layout result;
    const qreal padding = pointsToPixels(paddingPoints, device);

    Cell &title = result.title;
    title.bold = true;
    title.rect = QRectF(pageRect.topLeft(),
                        QSizeF(pageRect.width(), pointsToPixels(titlePointSize * 2, device)));
    title.textRect = title.rect.adjusted(padding, padding, -padding, -padding);
    fit(title, m_title, titlePointSize, device);
    finish(title, device);

    QList<qreal> widths;
    qreal totalWidth = 0;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const int day = Week::dayOfCol(col);
        qreal w = TimetableLayout::colWidthTwips(col);
        if (col == TimetableLayout::fixedCols - 1) // the times
            w = timeColTwips;
        if (day > 0 && col == Week::roomCol(day))
            w = roomColTwips;
        if (day > 0 && col == Week::subjectCol(day) && dayIsEmpty(m_week, day))
            w *= emptyDayShare;
        widths.append(w);
        totalWidth += w;
    }
    QList<qreal> heights{headingRowShare};
    qreal totalHeight = headingRowShare;
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
        heights.append(slotIsEmpty(m_week, slot) ? emptySlotShare : 1.0);
        totalHeight += heights.last();
    }
    const qreal gridTop = title.rect.bottom();
    const qreal gridHeight = pageRect.bottom() - gridTop;

    qreal x = pageRect.left();
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const qreal w = widths.at(col) * pageRect.width() / totalWidth;
        const int day = Week::dayOfCol(col);
        qreal y = gridTop;
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            const qreal h = heights.at(row) * gridHeight / totalHeight;
            Cell cell;
            cell.col = col;
            cell.row = row;
            cell.rect = QRectF(x, y, w, h);
            cell.textRect = cell.rect.adjusted(padding, padding, -padding, -padding);
            if (TimetableLayout::isFixed(col, row))
                cell.background = headingBackground;
            else if (day > 0)
                cell.background =
                    SubjectPalette::colourOf(m_colours, m_week.lesson(day, row).subjectCell());
            const bool subjectCell =
                day > 0 && col == Week::subjectCol(day) && !TimetableLayout::isFixed(col, row);
            fit(cell, subjectCell ? m_week.lesson(day, row).title() : m_week.text(col, row),
                cellPointSize, device);
            finish(cell, device);
            result.cells.append(cell);
            y += h;
        }
        x += w;
    }
    return result;
}

void WeekDrawing::paint(QPainter &painter, const QRectF &pageRect) const
{
    QPaintDevice *device = painter.device();
    const Layout drawn = layout(pageRect, device);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    for (const Cell &cell : drawn.cells) {
        if (cell.background)
            painter.fillRect(cell.rect, toColor(*cell.background));
    }
    QPen grid(toColor(gridColour), pointsToPixels(gridPoints, device));
    painter.setPen(grid);
    painter.setBrush(Qt::NoBrush);
    for (const Cell &cell : drawn.cells)
        painter.drawRect(cell.rect);
    // A firmer line before each day and round the grid keeps the pairs of columns together.
    QPen firm(grid);
    firm.setWidthF(pointsToPixels(dayLinePoints, device));
    painter.setPen(firm);
    const Cell &topLeft = drawn.cell(0, 0);
    const Cell &bottomRight = drawn.cell(TimetableLayout::cols - 1, TimetableLayout::rows - 1);
    const QRectF frame(topLeft.rect.topLeft(), bottomRight.rect.bottomRight());
    painter.drawRect(frame);
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        const qreal left = drawn.cell(Week::subjectCol(day), 0).rect.left();
        painter.drawLine(QPointF(left, frame.top()), QPointF(left, frame.bottom()));
    }
    painter.drawLine(QPointF(frame.left(), topLeft.rect.bottom()),
                     QPointF(frame.right(), topLeft.rect.bottom()));

    painter.setPen(toColor(SubjectPalette::textColour()));
    QList<Cell> texts = drawn.cells;
    texts.prepend(drawn.title);
    for (Cell &cell : texts) {
        painter.save();
        painter.setClipRect(cell.rect); // nothing spills into the next cell
        finish(cell, device, &painter);
        painter.restore();
    }
    painter.restore();
}
