#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A timetable file made by hand may hold a comma in a cell, such as "Физика, оптика - лекция",
// which splits its line into two items and moves every later cell by one. When such a file
// still has one line per cell, the lines are the cells.
class TimetableLines {
public:
    // The cells of `text` line by line, when it has exactly one line per cell: a line ends at
    // CR LF, a lone CR or a lone LF, and the last line may lack its end, so "a\r\nb" and
    // "a\r\nb\r\n" are both two lines, and a blank line after the last one is one more line.
    // A line that reads as one item (no comma outside quotes) is that item, as a read gives
    // it; any other line is its text as it stands, blanks at its start skipped as a read
    // skips them, and its index goes to `commaCells`. Returns false, touching nothing, when
    // the number of lines is not the number of cells.
    static bool read(const QString &text, QStringList &cells, QList<int> &commaCells);

    // The message naming the cells of `commaCells` in the file at `path`.
    static QString report(const QString &path, const QStringList &cells,
                          const QList<int> &commaCells);
};
