// The room check over 200 groups' folders beside each other, read from a warm disk and
// compared, against reading the same files' bytes alone; and the comparison without the
// reading. Each group has the sample week, its rooms drawn from a pool of 150 and its subjects
// those of one stream in ten; every fourth group has two weeks and a term. So the check meets
// clashes, lectures together and both kinds of calendar.

#include "rooms/GroupFolder.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomSurvey.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int groupCount = 200;
constexpr int roomPool = 150;

QTemporaryDir &parent()
{
    static QTemporaryDir dir;
    return dir;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The generated groups' folders, made once.
const QStringList &folders()
{
    static const QStringList made = [] {
        const Result<TimetableFile::Loaded> sample =
            TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"));
        if (!sample.ok() || !sample->found)
            qFatal("cannot read the sample timetable");
        QStringList list;
        for (int g = 0; g < groupCount; ++g) {
            const QString folder = parent().filePath(QStringLiteral("ИВТ-%1").arg(g + 1));
            QDir().mkpath(folder);
            const bool twoWeeks = g % 4 == 0;
            Week weeks[2] = {sample->week, sample->week};
            for (int w = 0; w < 2; ++w) {
                for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
                    for (int slot = 1; slot <= 6; ++slot) {
                        const Lesson lesson = weeks[w].lesson(day, slot);
                        if (lesson.isEmpty())
                            continue;
                        const int room = (g * 7 + day * 13 + slot * 31 + w * 5) % roomPool;
                        // Groups of one stream (one tenth each) share their lectures.
                        const QString subject =
                            lesson.subjectCell() + QStringLiteral(", поток %1").arg(g % 10);
                        weeks[w].setLesson(
                            day, slot, Lesson(subject, QStringLiteral("ауд. %1").arg(100 + room)));
                    }
                }
            }
            const QDir dir(folder);
            if (!TimetableFile::save(dir.filePath(QStringLiteral("file.txt")), weeks[0],
                                     TextEncoding::Cp1251)
                     .ok())
                qFatal("cannot write a group");
            writeBytes(dir.filePath(QStringLiteral("pr.txt")), QByteArray("Физика\r\n"));
            if (twoWeeks) {
                if (!TimetableFile::save(dir.filePath(QStringLiteral("file2.txt")), weeks[1],
                                         TextEncoding::Cp1251)
                         .ok())
                    qFatal("cannot write a group");
                writeBytes(dir.filePath(QStringLiteral("zorvel.ini")),
                           "[weeks]\ntwo=true\n[term]\nfirst=2025-09-01\nlast=2025-12-30\n");
            }
            list.append(folder);
        }
        return list;
    }();
    return made;
}

void BM_RoomCheck200Groups(benchmark::State &state)
{
    qsizetype clashes = 0;
    for (auto _ : state) {
        const RoomSurvey::Result result = RoomSurvey::run(GroupFolder::beside(folders().first()));
        if (result.groups.size() != groupCount) {
            state.SkipWithError("a group was not read");
            break;
        }
        clashes = result.clashes.size();
    }
    state.counters["clashes"] = double(clashes);
}

// The floor: the same files' bytes, read and nothing else.
void BM_ReadFiles200Groups(benchmark::State &state)
{
    const QStringList names = {QStringLiteral("file.txt"), QStringLiteral("file2.txt"),
                               QStringLiteral("zorvel.ini")};
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString &folder : folders()) {
            for (const QString &name : names) {
                QFile file(QDir(folder).filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    bytes += file.readAll().size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_RoomCompare200Groups(benchmark::State &state)
{
    const QList<RoomGroup> groups = RoomSurvey::run(folders()).groups;
    for (auto _ : state)
        benchmark::DoNotOptimize(RoomCheck::clashes(groups).size());
}

} // namespace

BENCHMARK(BM_RoomCheck200Groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFiles200Groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomCompare200Groups)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
