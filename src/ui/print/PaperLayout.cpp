#include "print/PaperLayout.h"

#include "export/AlternatingSlots.h"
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

using AllTexts = QList<Texts>; // one per week

bool dayHasLessons(const QList<Week> &weeks, int day)
{
    for (const Week &week : weeks) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            if (!week.lesson(day, slot).isEmpty())
                return true;
        }
    }
    return false;
}

bool slotHasLessons(const QList<Week> &weeks, int slot)
{
    for (const Week &week : weeks) {
        for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
            if (!week.lesson(day, slot).isEmpty())
                return true;
        }
    }
    return false;
}

// Each column's least width at a size: its longest word in any week, the padding on both
// sides, and the room of a split slot's mark (`marks`, per column).
Widths leastWidths(const AllTexts &all, const Widths &marks, qreal pointSize, qreal padding,
                   const QPaintDevice *device)
{
    const QFontMetricsF metrics(PaperText::font(pointSize), device);
    const qreal least =
        PaperText::pointsToPixels(leastTextPoints * pointSize / PaperLayout::basePointSize, device);
    Widths widths;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        qreal widest = least;
        for (const Texts &texts : all) {
            for (int row = 0; row < TimetableLayout::rows; ++row) {
                for (const QString &word :
                     PaperText::words(texts.at(col, row).left(PaperText::maxChars)))
                    widest = qMax(widest, metrics.horizontalAdvance(word));
            }
        }
        widths.append(widest + 2 * padding + marks.at(col));
    }
    return widths;
}

// The widest line of the column's texts in any week, each line of a text unbroken.
qreal naturalWidth(const AllTexts &all, int col, qreal pointSize, const QPaintDevice *device)
{
    const QFontMetricsF metrics(PaperText::font(pointSize), device);
    qreal widest = 0;
    for (const Texts &texts : all) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            const QStringList lines =
                PaperText::lines(texts.at(col, row).left(PaperText::maxChars),
                                 std::numeric_limits<qreal>::infinity(), pointSize, device, false);
            for (const QString &line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
        }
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
void share(Widths &widths, qreal extra, const QList<Week> &weeks, const AllTexts &texts,
           qreal pointSize, const QPaintDevice *device)
{
    QList<qreal> weights;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        weights.append(dayHasLessons(weeks, day)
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

QString PaperLayout::markOf(int week)
{
    return week == 1 ? QStringLiteral("з") : QStringLiteral("ч");
}

const PaperLayout::Cell *PaperLayout::Grid::cellAt(int col, int row) const
{
    for (const Cell &cell : cells) {
        if (cell.col == col && row >= cell.row && row < cell.row + cell.rowSpan)
            return &cell;
    }
    return nullptr;
}

const PaperLayout::Cell *PaperLayout::Grid::cellAt(int col, int row, int week) const
{
    for (const Cell &cell : cells) {
        if (cell.col == col && row >= cell.row && row < cell.row + cell.rowSpan &&
            (cell.week < 0 || cell.week == week))
            return &cell;
    }
    return nullptr;
}

PaperLayout::Grid PaperLayout::lay(const QList<NamedWeek> &named, const QRectF &rect,
                                   const QPaintDevice *device)
{
    QList<Week> weeks;
    AllTexts texts;
    for (const NamedWeek &w : named) {
        weeks.append(w.week);
        texts.append(Texts(w.week));
    }
    if (weeks.isEmpty()) {
        weeks.append(Week());
        texts.append(Texts(weeks.first()));
    }
    // The weekly lessons' runs; an alternating slot is in none of them.
    const Week weekly = AlternatingSlots::weekly(named);
    Grid grid;
    grid.rect = rect;
    const qreal padding = PaperText::pointsToPixels(paddingPoints, device);

    // The subject columns of days with a split slot keep room for its mark beside the text.
    const qreal markWidth = qMax(PaperText::width(markOf(0), markPointSize, device),
                                 PaperText::width(markOf(1), markPointSize, device));
    Widths marks(TimetableLayout::cols, 0);
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        if (AlternatingSlots::dayAlternates(named, day))
            marks[Week::subjectCol(day)] = markWidth + padding;
    }

    // The largest size whose least widths fit; failing every size, the smallest, squeezed.
    const int steps =
        int(std::floor((basePointSize - PaperText::minPointSize) / PaperText::pointStep + hair));
    Widths widths;
    for (int i = 0; i <= steps; ++i) {
        grid.pointSize = basePointSize - i * PaperText::pointStep;
        widths = leastWidths(texts, marks, grid.pointSize, padding, device);
        if (sum(widths) <= rect.width() + hair)
            break;
    }
    const qreal least = sum(widths);
    if (least > rect.width()) {
        capWidest(widths, rect.width());
    } else {
        share(widths, rect.width() - least, weeks, texts, grid.pointSize, device);
    }
    grid.colWidths = widths;

    // The header row as high as its tallest heading, within bounds; the slots share the rest.
    const Texts &first = texts.first();
    int headingLines = 1;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const QString heading = first.at(col, 0).left(PaperText::maxChars);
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
        shares.append(slotHasLessons(weeks, slot) ? 1.0 : emptySlotShare);
    const qreal slotsHeight = rect.height() - headingHeight;
    grid.rowHeights.append(headingHeight);
    for (const qreal s : shares)
        grid.rowHeights.append(slotsHeight * s / sum(shares));

    const auto place = [&](Cell &cell, const QString &text, qreal markRoom) {
        cell.textRect = cell.rect.adjusted(padding + markRoom, padding, -padding, -padding);
        cell.text = text;
        cell.block = PaperText::fit(cell.text, cell.textRect, grid.pointSize, device);
    };
    qreal x = rect.left();
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const int day = Week::dayOfCol(col);
        const QList<LessonRuns::Run> runs =
            day > 0 ? LessonRuns::ofDay(weekly, day) : QList<LessonRuns::Run>();
        qreal y = rect.top();
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (day > 0 && row >= TimetableLayout::firstSlot &&
                AlternatingSlots::alternates(named, day, row)) {
                // Split across: each week's half, the числитель above.
                const qreal half = grid.rowHeights.at(row) / 2;
                for (int w = 0; w < 2; ++w) {
                    Cell cell;
                    cell.col = col;
                    cell.row = row;
                    cell.week = w;
                    cell.rect = QRectF(x, y + w * half, widths.at(col), half);
                    place(cell, texts.at(w).at(col, row), marks.at(col));
                    if (marks.at(col) > 0) {
                        const QRectF markRect(cell.rect.left() + padding, cell.rect.top() + padding,
                                              markWidth,
                                              qMin(PaperText::lineHeight(markPointSize, device),
                                                   cell.rect.height() - 2 * padding));
                        cell.mark = PaperText::fit(markOf(w), markRect, markPointSize, device);
                    }
                    grid.cells.append(cell);
                }
                y += grid.rowHeights.at(row);
                continue;
            }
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
                place(cell, first.at(col, row), 0);
                grid.cells.append(cell);
            }
            y += grid.rowHeights.at(row);
        }
        x += widths.at(col);
    }
    return grid;
}
