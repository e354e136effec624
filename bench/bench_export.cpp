// The exports of the sample week, each made in memory (the write to disk is the atomic
// writer's, timed with the item files), next to loading the week from its file. The workbook
// is put together in a scratch file in the temporary folder and read back, as it always is.

#include "calendar/PublicHolidays.h"
#include "calendar/TermProposal.h"
#include "export/CalendarTerm.h"
#include "export/CsvWriter.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/WorkbookWriter.h"
#include "timetable/NamedWeek.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

const QString &samplePath()
{
    static const QString path = QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt");
    return path;
}

const Week &sample()
{
    static const Week week = TimetableFile::load(samplePath())->week;
    return week;
}

void BM_LoadSample(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TimetableFile::load(samplePath()));
}

void BM_ExportIcs(benchmark::State &state)
{
    IcsWriter::Request request = IcsWriter::everyWeek(sample());
    request.term = TermProposal::propose(QDate(2027, 1, 20));
    request.zone = QTimeZone("Europe/Moscow");
    request.daysOff = PublicHolidays::within(request.term);
    request.groupId = QStringLiteral("5b3f0c1e-9d2a-4f7e-8c61-2a4d9e0b7c13");
    request.title = QStringLiteral("ИВТ-21");
    const QDateTime now(QDate(2027, 1, 20), QTime(9, 0), Qt::UTC);
    for (auto _ : state) {
        const Result<IcsWriter::Calendar> result = IcsWriter::write(request, now);
        if (!result.ok())
            state.SkipWithError("no calendar");
        else
            benchmark::DoNotOptimize(result->bytes.constData());
    }
}

void BM_ExportCsv(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CsvWriter::write(sample()));
}

void BM_ExportHtml(benchmark::State &state)
{
    // A colour for every subject, as the palette gives, so that each lesson cell is tinted.
    const HtmlWriter::SubjectColour colourOf = [](const QString &subjectCell) {
        return std::optional<quint32>(qHash(subjectCell) & 0xFFFFFF);
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(
            HtmlWriter::write(NamedWeek::single(sample()), QStringLiteral("ИВТ-21"), colourOf));
}

void BM_ExportXlsx(benchmark::State &state)
{
    const QList<WorkbookWriter::Sheet> sheets = {{QStringLiteral("Неделя"), sample()}};
    for (auto _ : state) {
        const Result<QByteArray> result = WorkbookWriter::write(sheets, QStringLiteral("ИВТ-21"));
        if (!result.ok())
            state.SkipWithError("no workbook");
        else
            benchmark::DoNotOptimize(result->constData());
    }
}

} // namespace

BENCHMARK(BM_LoadSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportIcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
