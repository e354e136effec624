#pragma once

#include <QString>

// One cell's new text, to be written as part of a batch.
struct CellEdit {
    int col = 0;
    int row = 0;
    QString text;
};
