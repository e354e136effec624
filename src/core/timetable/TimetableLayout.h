#pragma once

#include <QString>
#include <QStringList>

// The shape of the timetable: 7 rows (a header row and six slots) by 16 columns (two label
// columns and seven pairs of a subject column and a room column), stored column after column.
class TimetableLayout {
public:
    static constexpr int rows = 7;
    static constexpr int cols = 16;
    static constexpr int cells = rows * cols; // 112
    static constexpr int fixedRows = 1;
    static constexpr int fixedCols = 2;
    static constexpr int firstSlot = 1;
    static constexpr int lastSlot = 6;

    // Line of the timetable file (from 0) that holds the cell.
    static constexpr int itemIndex(int col, int row) { return col * rows + row; }
    static constexpr int colOfItem(int index) { return index / rows; }
    static constexpr int rowOfItem(int index) { return index % rows; }

    static constexpr bool isFixed(int col, int row) { return row < fixedRows || col < fixedCols; }
    static constexpr bool isSubjectCell(int col, int row)
    {
        return row >= firstSlot && row <= lastSlot && col >= fixedCols && col < cols &&
               col % 2 == 0;
    }

    // Width of a column in twips: 300, 1100, then 1800 for subject and 400 for room columns.
    static int colWidthTwips(int col);

    // The 112 items of a new timetable: headings in row 0 and the label columns, empty slots.
    static QStringList newTimetable();

    // "столбец 3, строка 2 («Понедельник», 2 пара)": names a cell for messages.
    static QString describeCell(const QStringList &items, int index);
    // "«Понедельник», 2 пара": the slot of a lesson cell, by its day's heading.
    static QString describeSlot(const QStringList &items, int col, int row);
};
