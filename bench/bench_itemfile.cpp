// Reading and writing an item file of 32,767 items, the most a list may hold, with the raw
// read and write of the same bytes as the floor, and for a whole load (bytes, encoding, items
// and the changed-on-disk fingerprint) the bytes read and split at line ends.

#include "shared/FileEncoding.h"
#include "shared/ItemFile.h"
#include "shared/ItemReader.h"
#include "shared/ItemWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int itemCount = 32767;

const QStringList &items()
{
    static const QStringList list = [] {
        QStringList l;
        l.reserve(itemCount);
        for (int i = 0; i < itemCount; ++i)
            l.append(QStringLiteral("Предмет %1 - лекция").arg(i));
        return l;
    }();
    return list;
}

const QByteArray &fileBytes()
{
    static const QByteArray bytes = [] {
        QByteArray b;
        FileEncoding::encode(ItemWriter::text(items()), TextEncoding::Cp1251, b);
        return b;
    }();
    return bytes;
}

// A scratch folder holding the file, for the whole run.
const QString &filePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("list.txt"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(fileBytes()) != fileBytes().size())
            qFatal("cannot write the benchmark file");
        return p;
    }();
    return path;
}

void perFile(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * itemCount);
    state.SetBytesProcessed(state.iterations() * fileBytes().size());
}

QString describe(int index)
{
    return QString::number(index);
}

void BM_RawRead(benchmark::State &state)
{
    const QString path = filePath();
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(f.readAll());
    }
    perFile(state);
}

// The floor of a load: the file's bytes read and split at line ends, nothing decoded.
void BM_ReadAndSplit(benchmark::State &state)
{
    const QString path = filePath();
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(f.readAll().split('\n'));
    }
    perFile(state);
}

void BM_ParseBytes(benchmark::State &state)
{
    const QByteArray &bytes = fileBytes();
    for (auto _ : state) {
        const TextEncoding encoding = FileEncoding::detect(bytes);
        QStringList read = ItemReader(FileEncoding::decode(bytes, encoding)).readAll();
        benchmark::DoNotOptimize(read);
    }
    perFile(state);
}

void BM_Load(benchmark::State &state)
{
    const QString path = filePath();
    for (auto _ : state) {
        const Result<ItemFile::Loaded> loaded = ItemFile::load(path);
        if (!loaded.ok()) {
            state.SkipWithError("load failed");
            break;
        }
        QStringList read = ItemReader(loaded->text).readAll();
        if (read.size() != itemCount) {
            state.SkipWithError("wrong item count");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    perFile(state);
}

void BM_RawWrite(benchmark::State &state)
{
    const QString path = filePath();
    for (auto _ : state) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(fileBytes()) != fileBytes().size() ||
            !f.commit()) {
            state.SkipWithError("write failed");
            break;
        }
    }
    perFile(state);
}

void BM_FormatBytes(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray bytes;
        FileEncoding::encode(ItemWriter::text(items()), TextEncoding::Cp1251, bytes);
        benchmark::DoNotOptimize(bytes);
    }
    perFile(state);
}

void BM_Save(benchmark::State &state)
{
    const QString path = filePath();
    for (auto _ : state) {
        if (!ItemFile::save(path, items(), TextEncoding::Cp1251, describe).ok()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    perFile(state);
}

// One line of state.range(0) bytes: the time per byte stays flat as the line grows.
void BM_ParseLongLine(benchmark::State &state)
{
    const QString text = QString(state.range(0), u'ж') + QStringLiteral("\r\n");
    for (auto _ : state) {
        QStringList read = ItemReader(text).readAll();
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLongLine)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
