#pragma once

#include <QString>
#include <QStringView>

// The one rule for a line break inside a cell, on paper and in every export: CR LF, a lone CR
// and a lone LF each break the line once, as the grid on screen shows them.
class LineBreaks {
public:
    // `text` with each line break replaced by `by`.
    static QString replaced(const QString &text, QStringView by);
};
