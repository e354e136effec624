#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPaintDevice;

// One text laid out in its rectangle on paper, as a person reads it: lines break only between
// words, and never before a dash between blanks. A word that does not fit the width makes the whole
// text smaller, down to minPointSize; only a word too wide even then is broken, and then with a
// hyphen. A text too long for its rectangle at that size ends, after its last whole word that fits,
// with "…". Sizes are in points, everything else in the pixels of the device the text is measured
// for (and then drawn on).
class PaperText {
public:
    static constexpr qreal minPointSize = 6;
    static constexpr qreal pointStep = 0.5;
    // Longer texts are cut to this many characters before any layout, so a cell of megabytes
    // costs no more than a full one.
    static constexpr int maxChars = 400;

    struct Line {
        QString text;   // whole words joined by one blank; a piece of a broken word ends in "-"
        QRectF rect;    // its natural width by the font's height, centred in the room
        QPointF origin; // where QPainter::drawText puts this line: left end of the baseline
    };
    struct Block {
        qreal pointSize = minPointSize;
        bool bold = false;
        QList<Line> lines;      // an empty line stands for an empty line of the text
        bool broken = false;    // a word was broken with a hyphen
        bool shortened = false; // the text ends early with "…"

        QStringList texts() const;
    };

    // The text at the largest size from `fromPointSize` down at which it fits `room`.
    static Block fit(const QString &text, const QRectF &room, qreal fromPointSize,
                     const QPaintDevice *device, bool bold = false);

    // The lines of the text at one size in `width`, breaking words wider than the width only
    // when `breakWords` (a piece then ends in "-"); without it such a word stays whole on a line
    // of its own, wider than `width`.
    static QStringList lines(const QString &text, qreal width, qreal pointSize,
                             const QPaintDevice *device, bool breakWords, bool bold = false);

    // The words of the text: what lies between blanks and line breaks, a dash between blanks
    // taken with the word before it ("Физика -"), as a line never starts with it.
    static QStringList words(const QString &text);

    static QFont font(qreal pointSize, bool bold = false);
    static qreal width(const QString &text, qreal pointSize, const QPaintDevice *device,
                       bool bold = false);
    // The height of one line at the size.
    static qreal lineHeight(qreal pointSize, const QPaintDevice *device, bool bold = false);
    static qreal pointsToPixels(qreal points, const QPaintDevice *device);
};
