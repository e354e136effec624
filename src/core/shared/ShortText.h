#pragma once

#include <QString>
#include <QStringView>

// A text shortened for display: in a menu, a message, a grid cell or on paper. A cut never
// splits a character as the reader sees it: a surrogate pair (an emoji), or a letter with the
// accents that combine with it, stays whole or goes whole.
class ShortText {
public:
    // What becomes of the line breaks (and tabs) of the text shown.
    enum class Lines {
        Keep,      // as they are, for a text laid out on several lines
        AsBlanks,  // each line break and tab becomes a blank: one line
        FirstOnly, // the text ends at its first line break, as if cut there
    };

    // At most `maxChars` code units of `text`, and "…" after them when anything was left out;
    // blanks just before the "…" go too.
    static QString of(QStringView text, qsizetype maxChars, Lines lines);

    // The length of the longest start of `text` of at most `maxChars` code units that ends
    // between two characters as the reader sees them.
    static qsizetype wholeLength(QStringView text, qsizetype maxChars);
};
