#pragma once

#include <QString>

class Week;

// A cell as paper, the web page and the workbook show it: a lesson's subject cell as its
// title (Lesson::title(), no " - " that joins nothing), every other cell as it stands. The grid,
// the CSV and file.txt keep the cell as it is.
class ShownText {
public:
    static QString of(const Week &week, int col, int row);
};
