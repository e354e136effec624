// The week on paper: the sample week's PDF and 200 dpi picture made in memory, next to saving
// its file.txt; and drawing a week with a 10 MB cell next to drawing the sample.

#include "colours/SubjectPalette.h"
#include "print/WeekDrawing.h"
#include "print/WeekExport.h"
#include "shared/AtomicFileWriter.h"
#include "timetable/NamedWeek.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString title = QStringLiteral("3 курс, группа Б");

Week sampleWeek()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

void BM_SamplePdf(benchmark::State &state)
{
    const Week week = sampleWeek();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WeekExport::pdf(NamedWeek::single(week), title, SubjectPalette::assign(week)));
}
BENCHMARK(BM_SamplePdf)->Unit(benchmark::kMillisecond);

// Drawn and encoded as PNG.
void BM_SamplePng(benchmark::State &state)
{
    const Week week = sampleWeek();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        WeekExport::image(NamedWeek::single(week), title, SubjectPalette::assign(week))
            .save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SamplePng)->Unit(benchmark::kMillisecond);

// The floor the exports stand beside: saving the same week as the timetable file.
void BM_SampleSave(benchmark::State &state)
{
    const Week week = sampleWeek();
    QTemporaryDir dir;
    const QString path = dir.filePath(TimetableFile::fileName());
    for (auto _ : state) {
        if (!TimetableFile::save(path, week, TextEncoding::Cp1251).ok()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_SampleSave)->Unit(benchmark::kMillisecond);

void drawOnPage(benchmark::State &state, const Week &week)
{
    QImage page =
        WeekExport::image(NamedWeek::single(Week()), title, {}); // the page's size and resolution
    const QRectF area(0, 0, page.width(), page.height());
    for (auto _ : state) {
        QPainter painter(&page);
        WeekDrawing(NamedWeek::single(week), title, SubjectPalette::assign(week))
            .paint(painter, area);
    }
}

void BM_DrawSample(benchmark::State &state)
{
    drawOnPage(state, sampleWeek());
}
BENCHMARK(BM_DrawSample)->Unit(benchmark::kMillisecond);

void BM_Draw10MbCell(benchmark::State &state)
{
    Week week = sampleWeek();
    week.setLesson(1, 1, Lesson(QString(10 * 1024 * 1024, u'Ж'), QStringLiteral("214")));
    drawOnPage(state, week);
}
BENCHMARK(BM_Draw10MbCell)->Unit(benchmark::kMillisecond);

} // namespace
