// One edit in the timetable window, from the command to its return: the undo step, the unsaved
// mark, the recovery copy's snapshot and everything else that follows the grid, with every
// lesson cell holding a megabyte and with the sample week. The floor is the same edit on a bare
// grid that nobody follows. Between edits (not timed) the event loop runs, so the copy is
// written on its thread while the next edits are made, as in use.

#include "edit/EditHistory.h"
#include "edit/LessonCommands.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int col = 2; // Monday 1, which holds a lesson in both weeks
constexpr int row = 1;

Week megabyteWeek()
{
    Week week = TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
    for (int k = TimetableLayout::fixedCols; k < TimetableLayout::cols; ++k)
        for (int j = TimetableLayout::firstSlot; j <= TimetableLayout::lastSlot; ++j)
            week.setText(k, j, QString(1024 * 1024, QLatin1Char('a' + (k + j) % 26)));
    return week;
}

Week sampleWeek()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

void editInWindow(benchmark::State &state, const Week &week)
{
    // The copies go to a data folder of this run's own, never the user's.
    QTemporaryDir dir;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    if (!TimetableFile::save(dir.filePath(TimetableFile::fileName()), week, TextEncoding::Cp1251)
             .ok()) {
        state.SkipWithError("file.txt not written");
        return;
    }
    {
        frmzorvel w(dir.path());
        w.show();
        QCoreApplication::processEvents();
        w.grid()->setCol(col);
        w.grid()->setRow(row);
        for (auto _ : state) {
            w.lessonCommands()->deleteLesson();
            state.PauseTiming();
            QCoreApplication::processEvents();
            w.editHistory()->undo();
            w.grid()->setCol(col);
            w.grid()->setRow(row);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    qputenv("XDG_DATA_HOME", dataHome);
}

void editBareGrid(benchmark::State &state, const Week &week)
{
    WeekModel model;
    FlexGrid grid(TimetableLayout::fixedRows, TimetableLayout::fixedCols);
    grid.setWeekModel(&model);
    grid.setWeek(week, ChangeKind::Load);
    const QList<CellEdit> emptied{CellEdit{col, row, QString()}, CellEdit{col + 1, row, QString()}};
    const QList<CellEdit> back{CellEdit{col, row, week.text(col, row)},
                               CellEdit{col + 1, row, week.text(col + 1, row)}};
    for (auto _ : state) {
        grid.applyChanges(emptied, ChangeKind::Delete);
        state.PauseTiming();
        grid.applyChanges(back, ChangeKind::Undo);
        state.ResumeTiming();
    }
}

void BM_EditMegabyteWeek(benchmark::State &state)
{
    editInWindow(state, megabyteWeek());
}
BENCHMARK(BM_EditMegabyteWeek)->Unit(benchmark::kMillisecond);

void BM_EditMegabyteWeekBareGrid(benchmark::State &state)
{
    editBareGrid(state, megabyteWeek());
}
BENCHMARK(BM_EditMegabyteWeekBareGrid)->Unit(benchmark::kMillisecond);

void BM_EditSample(benchmark::State &state)
{
    editInWindow(state, sampleWeek());
}
BENCHMARK(BM_EditSample)->Unit(benchmark::kMillisecond);

void BM_EditSampleBareGrid(benchmark::State &state)
{
    editBareGrid(state, sampleWeek());
}
BENCHMARK(BM_EditSampleBareGrid)->Unit(benchmark::kMillisecond);

} // namespace
