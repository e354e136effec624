// A table whose current cell has been taken away, for a screen reader to read: "plain" is Qt's
// own table, "grid" the timetable grid. The table takes its name once the cell is gone.
//   current_cell_probe plain|grid
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTableWidget *table = nullptr;
    if (kind == QStringLiteral("grid")) {
        table = new FlexGrid(TimetableLayout::rows, TimetableLayout::cols,
                             TimetableLayout::fixedRows, TimetableLayout::fixedCols);
    } else {
        table = new QTableWidget(TimetableLayout::rows, TimetableLayout::cols);
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int col = 0; col < table->columnCount(); ++col)
                table->setItem(row, col, new QTableWidgetItem(QString::number(col)));
        }
    }
    table->setWindowTitle(QStringLiteral("probe"));
    table->resize(800, 300);
    table->show();
    table->setFocus();
    table->setCurrentCell(2, 3);
    QTimer::singleShot(0, table, [table, kind] {
        table->selectionModel()->clearCurrentIndex();
        table->setAccessibleName(kind);
    });
    const int result = app.exec();
    delete table;
    return result;
}
