// Heap held by the undo history after 1,000 steps, offscreen: steps of one lesson (two cells)
// and steps that rewrite all 84 lesson cells (a clear, then the week written back), next to the
// bytes of the texts those steps replaced and wrote, the floor. Prints one line per kind:
//   <kind> steps=<n> heap_kb=<heap grown> text_kb=<texts held>

#include "edit/EditHistory.h"
#include "group/GroupTimetable.h"
#include "timetable/CellEdit.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QApplication>
#include <QUndoStack>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

constexpr int steps = 1000;

qint64 heapInUse()
{
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

struct Figure {
    qint64 heap = 0;
    qint64 text = 0;
};

// One step is step(i), a change of the kind kindOf(i).
Figure measure(const char *kind, const std::function<QList<CellEdit>(int)> &step,
               const std::function<ChangeKind(int)> &kindOf)
{
    GroupTimetable group;
    FlexGrid grid(TimetableLayout::fixedRows, TimetableLayout::fixedCols);
    grid.setWeekModel(&group.model());
    EditHistory history(&group, &grid);
    grid.setWeek(Week::newTimetable(), ChangeKind::Load);
    qint64 text = 0;
    QObject::connect(&group, &GroupTimetable::changed, [&text](const CellChanges &changes) {
        for (const CellChange &cell : changes.cells)
            text += (cell.oldText.size() + cell.newText.size()) * qint64(sizeof(QChar));
    });
    const qint64 before = heapInUse();
    for (int i = 0; i < steps; ++i)
        grid.applyChanges(step(i), kindOf(i));
    const qint64 after = heapInUse();
    std::printf("%s steps=%d heap_kb=%.1f text_kb=%.1f\n", kind, history.stack()->count(),
                double(after - before) / 1024, double(text) / 1024);
    return Figure{after - before, text};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A lesson a step, each in a slot of its own turn, with texts of a usual length.
    measure(
        "lesson",
        [](int i) {
            const int day = i % 7 + 1;
            const int slot = i / 7 % 6 + 1;
            return QList<CellEdit>{
                CellEdit{Week::subjectCol(day), slot, QStringLiteral("Предмет %1 - лекция").arg(i)},
                CellEdit{Week::roomCol(day), slot, QStringLiteral("%1").arg(100 + i)}};
        },
        [](int) { return ChangeKind::Lesson; });
    // The whole week written, then cleared, and so on: 84 cells a step.
    measure(
        "week",
        [](int i) {
            QList<CellEdit> cells;
            for (int col = TimetableLayout::fixedCols; col < TimetableLayout::cols; ++col) {
                for (int row = TimetableLayout::firstSlot; row <= TimetableLayout::lastSlot; ++row)
                    cells.append(
                        CellEdit{col, row,
                                 i % 2 ? QString() : QStringLiteral("Предмет %1 - лекция").arg(i)});
            }
            return cells;
        },
        [](int i) { return i % 2 ? ChangeKind::Clear : ChangeKind::Lesson; });
    return 0;
}
