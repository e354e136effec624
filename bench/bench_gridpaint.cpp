// Painting the timetable grid, offscreen: every lesson cell holding a text of one megabyte
// against the same grid with short texts, the floor. Only the start of a long text can show,
// so what it costs beyond that is work the user never sees.

#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void paintGrid(benchmark::State &state, const QString &text)
{
    // An empty folder: the window starts with a new timetable and its report is answered.
    QTemporaryDir dir;
    {
        frmzorvel w(dir.path());
        FlexGrid *grid = w.grid();
        Week week = grid->week();
        for (int k = TimetableLayout::fixedCols; k < TimetableLayout::cols; ++k)
            for (int j = TimetableLayout::fixedRows; j < TimetableLayout::rows; ++j)
                week.setText(k, j, text);
        grid->setWeek(week, ChangeKind::Load);
        w.show();
        QCoreApplication::processEvents();
        for (auto _ : state) {
            const QPixmap picture = grid->viewport()->grab();
            benchmark::DoNotOptimize(picture.cacheKey());
        }
    }
}

void BM_PaintShortCells(benchmark::State &state)
{
    paintGrid(state, QStringLiteral("Физика - лекция"));
}
BENCHMARK(BM_PaintShortCells)->Unit(benchmark::kMillisecond);

void BM_PaintMegabyteCells(benchmark::State &state)
{
    paintGrid(state, QString(1024 * 1024, QLatin1Char('x')));
}
BENCHMARK(BM_PaintMegabyteCells)->Unit(benchmark::kMillisecond);

} // namespace
