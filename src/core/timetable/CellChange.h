#pragma once

#include <QString>

// One cell whose text a change replaced.
struct CellChange {
    int col = 0;
    int row = 0;
    QString oldText;
    QString newText;

    friend bool operator==(const CellChange &a, const CellChange &b)
    {
        return a.col == b.col && a.row == b.row && a.oldText == b.oldText && a.newText == b.newText;
    }
    friend bool operator!=(const CellChange &a, const CellChange &b) { return !(a == b); }
};
