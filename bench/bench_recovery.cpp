// Writing the recovery copy, which the writer's thread does shortly after the edits: of the
// sample week, and of a week with a megabyte in every lesson cell, each with a raw QSaveFile
// write of the same bytes as the floor, and the save of file.txt beside it.

#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryStore.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const Week &sampleWeek()
{
    static const Week week = [] {
        const Result<TimetableFile::Loaded> loaded =
            TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"));
        if (!loaded.ok() || !loaded->found)
            qFatal("cannot read the sample timetable");
        return loaded->week;
    }();
    return week;
}

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_RecoveryWrite(benchmark::State &state)
{
    RecoveryStore store(scratch().path(), scratch().filePath(QStringLiteral("recovery")));
    for (auto _ : state) {
        if (!store.write(sampleWeek(), sampleWeek()).ok()) {
            state.SkipWithError("write failed");
            break;
        }
    }
    if (!store.remove().ok())
        state.SkipWithError("the copy could not be removed");
}

void BM_RawRecoveryWrite(benchmark::State &state)
{
    const QByteArray bytes =
        RecoveryCopy(scratch().path(), QDateTime::currentDateTimeUtc(), sampleWeek()).toBytes();
    const QString path = scratch().filePath(QStringLiteral("raw.json"));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

void BM_TimetableSave(benchmark::State &state)
{
    const QString path = scratch().filePath(QStringLiteral("file.txt"));
    for (auto _ : state) {
        if (!TimetableFile::save(path, sampleWeek(), TextEncoding::Cp1251).ok()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// Every lesson cell a megabyte, and one of them just emptied: the copy holds its base too.
void BM_RecoveryWriteMegabyteWeek(benchmark::State &state)
{
    Week base = sampleWeek();
    for (int k = TimetableLayout::fixedCols; k < TimetableLayout::cols; ++k)
        for (int j = TimetableLayout::firstSlot; j <= TimetableLayout::lastSlot; ++j)
            base.setText(k, j, QString(1024 * 1024, QLatin1Char('a' + (k + j) % 26)));
    Week week = base;
    week.setText(2, 1, QString());
    const bool raw = state.range(0) != 0;
    RecoveryStore store(scratch().path(), scratch().filePath(QStringLiteral("recovery")));
    const QByteArray bytes = store.copyOf(base, week).toBytes();
    const QString path = scratch().filePath(QStringLiteral("raw-large.json"));
    for (auto _ : state) {
        bool written = true;
        if (raw) {
            QSaveFile file(path);
            written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                      file.commit();
        } else {
            written = store.write(base, week).ok();
        }
        if (!written) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["MB"] = double(bytes.size()) / (1024 * 1024);
    if (!store.remove().ok() || (QFile::exists(path) && !QFile::remove(path)))
        state.SkipWithError("the copy could not be removed");
}

} // namespace

BENCHMARK(BM_RecoveryWriteMegabyteWeek)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRecoveryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
