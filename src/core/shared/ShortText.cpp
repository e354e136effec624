#include "shared/ShortText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

const QChar ellipsis(0x2026);

// Whether a cut between two code units splits a character is decided by the characters on
// both sides of it; the one after may take two code units.
constexpr qsizetype lookAhead = 2;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

qsizetype ShortText::wholeLength(QStringView text, qsizetype maxChars)
{
    if (maxChars >= text.size())
        return text.size();
    if (maxChars <= 0)
        return 0;
    // Only the start is looked at, so that a text of megabytes costs no more than a short one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.left(maxChars + lookAhead));
    finder.setPosition(maxChars);
    if (finder.isAtBoundary())
        return maxChars;
    return qMax<qsizetype>(finder.toPreviousBoundary(), 0);
}

QString ShortText::of(QStringView text, qsizetype maxChars, Lines lines)
{
    QStringView shown = text;
    if (lines == Lines::FirstOnly) {
        const qsizetype end = std::find_if(text.begin(), text.end(), isLineBreak) - text.begin();
        shown = text.left(end);
    }
    const bool cut = shown.size() > maxChars || shown.size() < text.size();
    shown = shown.left(wholeLength(shown, maxChars));
    if (cut) {
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
    }

    QString result = shown.toString();
    if (lines == Lines::AsBlanks) {
        for (QChar &c : result) {
            if (isLineBreak(c) || c == u'\t')
                c = u' ';
        }
    }
    if (cut)
        result += ellipsis;
    return result;
}
