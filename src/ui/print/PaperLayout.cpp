#include "print/PaperLayout.h"

#include "export/LessonRuns.h"
#include "export/ShownText.h"
#include "timetable/NamedWeek.h"
#include "timetable/Week.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A column with no text at all still keeps this much room, at the base size.
constexpr qreal leastTextPoints = 8;
constexpr qreal hair = 1e-6;

using Widths = QList<qreal>;

// The cells' texts as shown, in file order: worked out once, as a lesson's title looks through
// the whole of its subject cell.
class Texts {
public:
    explicit Texts(const Week &week)
    {
        m_texts.reserve(TimetableLayout::cells);
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            for (int row = 0; row < TimetableLayout::rows; ++row)
                m_texts.append(ShownText::of(week, col, row));
        }
    }

    const QString &at(int col, int row) const
    {
        return m_texts.at(TimetableLayout::itemIndex(col, row));
    }

private:
    QStringList m_texts;
};

bool dayHasLessons(const Week &week, int day)
{
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
        if (!week.lesson(day, slot).isEmpty())
            return true;
    }
    return false;
}

bool slotHasLessons(const Week &week, int slot)
{
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        if (!week.lesson(day, slot).isEmpty())
            return true;
    }
    return false;
}

// Each column's least width at a size: its longest word, and the padding on both sides.
Widths leastWidths(const Texts &texts, qreal pointSize, qreal padding, const QPaintDevice *device)
{
    const QFontMetricsF metrics(PaperText::font(pointSize), device);
    const qreal least =
        PaperText::pointsToPixels(leastTextPoints * pointSize / PaperLayout::basePointSize, device);
    Widths widths;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        qreal widest = least;
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            for (const QString &word :
                 PaperText::words(texts.at(col, row).left(PaperText::maxChars)))
                widest = qMax(widest, metrics.horizontalAdvance(word));
        }
        widths.append(widest + 2 * padding);
    }
    return widths;
}

// The widest line of the column's texts, each line of a text unbroken.
qreal naturalWidth(const Texts &texts, int col, qreal pointSize, const QPaintDevice *device)
{
    const QFontMetricsF metrics(PaperText::font(pointSize), device);
    qreal widest = 0;
    for (int row = 0; row < TimetableLayout::rows; ++row) {
        const QStringList lines =
            PaperText::lines(texts.at(col, row).left(PaperText::maxChars),
                             std::numeric_limits<qreal>::infinity(), pointSize, device, false);
        for (const QString &line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

qreal sum(const Widths &widths)
{
    qreal total = 0;
    for (const qreal w : widths)
        total += w;
    return total;
}

// Too wide even at the smallest size: the widest columns are cut to one width, so that only
// their words are broken and every other column keeps its words whole.
void capWidest(Widths &widths, qreal total)
{
    Widths sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    qreal below = 0; // the columns narrower than the cap
    qreal cap = 0;
    for (int k = 0; k < sorted.size(); ++k) {
        cap = (total - below) / (sorted.size() - k);
        if (cap <= sorted.at(k))
            break;
        below += sorted.at(k);
    }
    for (qreal &w : widths)
        w = qMin(w, cap);
}

// The page's width beyond the least widths, to the subject columns of the days with lessons
// by their longest text; with no lesson anywhere, a blank form, to all days alike.
void share(Widths &widths, qreal extra, const Week &week, const Texts &texts, qreal pointSize,
           const QPaintDevice *device)
{
    QList<qreal> weights;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        weights.append(dayHasLessons(week, day)
                           ? naturalWidth(texts, Week::subjectCol(day), pointSize, device)
                           : 0);
    }
    if (sum(weights) <= hair)
        weights.fill(1);
    const qreal total = sum(weights);
    for (int day = Week::firstDay; day <= Week::lastDay; ++day)
        widths[Week::subjectCol(day)] += extra * weights.at(day - Week::firstDay) / total;
}

} // namespace

const PaperLayout::Cell *PaperLayout::Grid::cellAt(int col, int row) const
{
    for (const Cell &cell : cells) {
        if (cell.col == col && row >= cell.row && row < cell.row + cell.rowSpan)
            return &cell;
    }
    return nullptr;
}

PaperLayout::Grid PaperLayout::lay(const QList<NamedWeek> &weeks, const QRectF &rect,
                                   const QPaintDevice *device)
{
    const Week week = weeks.isEmpty() ? Week() : weeks.first().week;
    const Texts texts(week);
    Grid grid;
    grid.rect = rect;
    const qreal padding = PaperText::pointsToPixels(paddingPoints, device);

    // The largest size whose least widths fit; failing every size, the smallest, squeezed.
    const int steps =
        int(std::floor((basePointSize - PaperText::minPointSize) / PaperText::pointStep + hair));
    Widths widths;
    for (int i = 0; i <= steps; ++i) {
        grid.pointSize = basePointSize - i * PaperText::pointStep;
        widths = leastWidths(texts, grid.pointSize, padding, device);
        if (sum(widths) <= rect.width() + hair)
            break;
    }
    const qreal least = sum(widths);
    if (least > rect.width()) {
        capWidest(widths, rect.width());
    } else {
        share(widths, rect.width() - least, week, texts, grid.pointSize, device);
    }
    grid.colWidths = widths;

    // The header row as high as its tallest heading, within bounds; the slots share the rest.
    int headingLines = 1;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const QString heading = texts.at(col, 0).left(PaperText::maxChars);
        if (!PaperText::words(heading).isEmpty())
            headingLines =
                qMax(headingLines, int(PaperText::lines(heading, widths.at(col) - 2 * padding,
                                                        grid.pointSize, device, false)
                                           .size()));
    }
    const qreal headingHeight =
        qMin(headingLines * PaperText::lineHeight(grid.pointSize, device) + 2 * padding,
             rect.height() * headingRowMaxShare);
    QList<qreal> shares;
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
        shares.append(slotHasLessons(week, slot) ? 1.0 : emptySlotShare);
    const qreal slotsHeight = rect.height() - headingHeight;
    grid.rowHeights.append(headingHeight);
    for (const qreal s : shares)
        grid.rowHeights.append(slotsHeight * s / sum(shares));

    qreal x = rect.left();
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const int day = Week::dayOfCol(col);
        const QList<LessonRuns::Run> runs =
            day > 0 ? LessonRuns::ofDay(week, day) : QList<LessonRuns::Run>();
        qreal y = rect.top();
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            int span = 1;
            bool covered = false; // by the cell of a run above
            for (const LessonRuns::Run &run : runs) {
                if (run.covers(row)) {
                    covered = run.firstSlot < row;
                    span = run.slotCount();
                }
            }
            if (!covered) {
                qreal height = 0;
                for (int r = row; r < row + span; ++r)
                    height += grid.rowHeights.at(r);
                Cell cell;
                cell.col = col;
                cell.row = row;
                cell.rowSpan = span;
                cell.rect = QRectF(x, y, widths.at(col), height);
                cell.textRect = cell.rect.adjusted(padding, padding, -padding, -padding);
                cell.text = texts.at(col, row);
                cell.block = PaperText::fit(cell.text, cell.textRect, grid.pointSize, device);
                grid.cells.append(cell);
            }
            y += grid.rowHeights.at(row);
        }
        x += widths.at(col);
    }
    return grid;
}
