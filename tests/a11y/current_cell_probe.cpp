// A table whose current cell has been taken away, for a screen reader to read: "plain" is Qt's
// own table, "grid" the timetable grid. The table takes its name once the cell is gone.
//   current_cell_probe plain|grid
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/WeekModel.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    WeekModel week;
    week.setWeek(Week::newTimetable(), ChangeKind::Load);
    QTableView *table = nullptr;
    if (kind == QStringLiteral("grid")) {
        auto *grid = new FlexGrid(TimetableLayout::fixedRows, TimetableLayout::fixedCols);
        grid->setWeekModel(&week);
        table = grid;
    } else {
        table = new QTableView;
        table->setModel(&week);
    }
    table->setWindowTitle(QStringLiteral("probe"));
    table->resize(800, 300);
    table->show();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(2, 3));
    QTimer::singleShot(0, table, [table, kind] {
        table->selectionModel()->clearCurrentIndex();
        table->setAccessibleName(kind);
    });
    const int result = app.exec();
    delete table;
    return result;
}
