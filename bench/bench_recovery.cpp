// Writing the recovery copy of the sample week, which happens after every edit, with a raw
// QSaveFile write of the same bytes as the floor and the save of file.txt beside it.

#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryStore.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const Week &sampleWeek()
{
    static const Week week = [] {
        const TimetableFile::Loaded loaded =
            TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"));
        if (loaded.status != ItemFile::Status::Read)
            qFatal("cannot read the sample timetable");
        return loaded.week;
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
    store.remove();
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

} // namespace

BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRecoveryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
