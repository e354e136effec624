#include "print/PaperText.h"

#include "export/LineBreaks.h"
#include "shared/AppFont.h"
#include "shared/ShortText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

const QChar ellipsis(0x2026);
const QChar hyphen(u'-');
constexpr qreal hair = 1e-6; // widths are compared after floating-point sums

// A font's measures at one size on one device.
class Measure {
public:
    Measure(qreal pointSize, const QPaintDevice *device, bool bold)
        : m_metrics(PaperText::font(pointSize, bold), device)
    {
    }

    qreal width(const QString &text) const { return m_metrics.horizontalAdvance(text); }
    qreal lineHeight() const { return m_metrics.height(); }
    qreal ascent() const { return m_metrics.ascent(); }

private:
    QFontMetricsF m_metrics;
};

// The text's lines as the cell breaks them (CR LF, a lone CR or LF, as everywhere), without the
// empty ones at either end.
QStringList paragraphs(const QString &text)
{
    QString t = LineBreaks::replaced(text, u"\n");
    t.replace(QChar::LineSeparator, u'\n');
    t.replace(QChar::ParagraphSeparator, u'\n');
    QStringList out = t.split(u'\n');
    const auto blank = [](const QString &line) { return line.trimmed().isEmpty(); };
    while (!out.isEmpty() && blank(out.first()))
        out.removeFirst();
    while (!out.isEmpty() && blank(out.last()))
        out.removeLast();
    return out;
}

bool isDash(const QString &word)
{
    return word == u"-" || word == u"\u2013" || word == u"\u2014";
}

// The paragraph's words; a dash between blanks ("Физика - лекция") goes with the word before
// it, so that it ends that word's line and never starts the next.
QStringList wordsOf(const QString &paragraph)
{
    QStringList out;
    qsizetype start = -1;
    const auto take = [&out](const QString &word) {
        if (isDash(word) && !out.isEmpty())
            out.last() += u' ' + word;
        else
            out.append(word);
    };
    for (qsizetype i = 0; i <= paragraph.size(); ++i) {
        const bool space = i == paragraph.size() || paragraph.at(i).isSpace();
        if (space && start >= 0) {
            take(paragraph.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return out;
}

QString withHyphen(const QString &piece)
{
    return piece.endsWith(hyphen) ? piece : piece + hyphen;
}

// A word too wide for `width` in pieces: each as long as fits with its hyphen (at least one
// character, so a hopelessly narrow column still shows the word), the last as it ends.
QStringList pieces(const QString &word, qreal width, const Measure &measure)
{
    QList<qsizetype> ends; // grapheme boundaries after the start
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
        ends.append(b);
    // Whether the piece from `start` to the boundary ends.at(i) fits, with its hyphen unless it
    // ends the word.
    const auto fits = [&](qsizetype start, int i) {
        const QString piece = word.mid(start, ends.at(i) - start);
        return measure.width(i + 1 == ends.size() ? piece : withHyphen(piece)) <= width + hair;
    };
    QStringList out;
    qsizetype start = 0;
    int first = 0; // the first boundary after start
    while (first < ends.size()) {
        // Widths grow with the piece: gallop to a boundary that does not fit, then halve.
        int good = first; // fits, or is the one character every piece takes
        int step = 1;
        while (good + step < ends.size() && fits(start, good + step)) {
            good += step;
            step *= 2;
        }
        int bad = qMin(good + step, int(ends.size())); // does not fit, or past the end
        while (bad - good > 1) {
            const int mid = (good + bad) / 2;
            if (fits(start, mid))
                good = mid;
            else
                bad = mid;
        }
        const QString piece = word.mid(start, ends.at(good) - start);
        out.append(good + 1 == ends.size() ? piece : withHyphen(piece));
        start = ends.at(good);
        first = good + 1;
    }
    return out;
}

QStringList layOut(const QString &text, qreal width, const Measure &measure, bool breakWords,
                   bool *broken)
{
    QStringList out;
    for (const QString &paragraph : paragraphs(text)) {
        QString line;
        for (const QString &word : wordsOf(paragraph)) {
            if (breakWords && measure.width(word) > width + hair) {
                if (!line.isEmpty())
                    out.append(line);
                QStringList parts = pieces(word, width, measure);
                line = parts.takeLast();
                out.append(parts);
                if (broken && !parts.isEmpty())
                    *broken = true;
                continue;
            }
            if (line.isEmpty()) {
                line = word;
                continue;
            }
            const QString joined = line + u' ' + word;
            if (measure.width(joined) <= width + hair) {
                line = joined;
            } else {
                out.append(line);
                line = word;
            }
        }
        out.append(line); // an empty line of the text stays one
    }
    return out;
}

bool fitsWidth(const QStringList &lines, qreal width, const Measure &measure)
{
    for (const QString &line : lines) {
        if (measure.width(line) > width + hair)
            return false;
    }
    return true;
}

bool fitsHeight(const QStringList &lines, qreal height, const Measure &measure)
{
    return lines.size() * measure.lineHeight() <= height + hair;
}

// As many lines as the height holds, the last ended by "…" after its last word that fits.
QStringList shortened(QStringList lines, const QSizeF &room, const Measure &measure)
{
    const int roomLines = int(std::floor((room.height() + hair) / measure.lineHeight()));
    lines = lines.mid(0, qMax(roomLines, 0));
    if (lines.isEmpty())
        return lines;
    QString last = lines.takeLast();
    while (!last.isEmpty() && measure.width(last + ellipsis) > room.width() + hair) {
        const qsizetype blank = last.lastIndexOf(u' ');
        last =
            blank > 0 ? last.left(blank) : last.left(ShortText::wholeLength(last, last.size() - 1));
    }
    if (last.endsWith(hyphen))
        last.chop(1);
    lines.append(last + ellipsis);
    return lines;
}

// The lines centred in the room, each where it is drawn.
QList<PaperText::Line> placed(const QStringList &texts, const QRectF &room, const Measure &measure)
{
    QList<PaperText::Line> out;
    const qreal height = measure.lineHeight();
    const qreal top = room.top() + (room.height() - texts.size() * height) / 2;
    for (int i = 0; i < texts.size(); ++i) {
        const qreal width = measure.width(texts.at(i));
        const qreal x = room.left() + (room.width() - width) / 2;
        const qreal y = top + i * height;
        out.append(PaperText::Line{texts.at(i), QRectF(x, y, width, height),
                                   QPointF(x, y + measure.ascent())});
    }
    return out;
}

} // namespace

QStringList PaperText::Block::texts() const
{
    QStringList out;
    for (const Line &line : lines)
        out.append(line.text);
    return out;
}

QFont PaperText::font(qreal pointSize, bool bold)
{
    QFont f = AppFont::classic();
    f.setPointSizeF(pointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

qreal PaperText::width(const QString &text, qreal pointSize, const QPaintDevice *device, bool bold)
{
    return Measure(pointSize, device, bold).width(text);
}

qreal PaperText::lineHeight(qreal pointSize, const QPaintDevice *device, bool bold)
{
    return Measure(pointSize, device, bold).lineHeight();
}

qreal PaperText::pointsToPixels(qreal points, const QPaintDevice *device)
{
    return points * device->logicalDpiY() / 72.0;
}

QStringList PaperText::words(const QString &text)
{
    QStringList out;
    for (const QString &paragraph : paragraphs(text))
        out.append(wordsOf(paragraph));
    return out;
}

QStringList PaperText::lines(const QString &text, qreal width, qreal pointSize,
                             const QPaintDevice *device, bool breakWords, bool bold)
{
    return layOut(text, width, Measure(pointSize, device, bold), breakWords, nullptr);
}

PaperText::Block PaperText::fit(const QString &text, const QRectF &room, qreal fromPointSize,
                                const QPaintDevice *device, bool bold)
{
    Block block;
    block.bold = bold;
    QString t = text;
    if (t.size() > maxChars) {
        t = ShortText::of(t, maxChars, ShortText::Lines::Keep);
        block.shortened = true;
    }
    const qreal from = qMax(fromPointSize, minPointSize);
    block.pointSize = from;
    if (words(t).isEmpty())
        return block;

    // A word too wide even at the smallest size rules out every size: no need to try them.
    const Measure smallest(minPointSize, device, bold);
    bool someSizeMayFit = true;
    for (const QString &word : words(t))
        someSizeMayFit = someSizeMayFit && smallest.width(word) <= room.width() + hair;
    const int steps =
        someSizeMayFit ? int(std::floor((from - minPointSize) / pointStep + hair)) : -1;
    for (int i = 0; i <= steps; ++i) {
        const qreal size = from - i * pointStep;
        const Measure measure(size, device, bold);
        const QStringList texts = layOut(t, room.width(), measure, false, nullptr);
        if (fitsWidth(texts, room.width(), measure) && fitsHeight(texts, room.height(), measure)) {
            block.pointSize = size;
            block.lines = placed(texts, room, measure);
            return block;
        }
    }
    // Not even the smallest size holds every word on a line: break those too wide, and cut
    // what the height cannot hold.
    const Measure &measure = smallest;
    QStringList texts = layOut(t, room.width(), measure, true, &block.broken);
    if (!fitsHeight(texts, room.height(), measure)) {
        texts = shortened(texts, room.size(), measure);
        block.shortened = true;
    }
    block.pointSize = minPointSize;
    block.lines = placed(texts, room, measure);
    return block;
}
