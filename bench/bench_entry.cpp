// Opening the lesson entry dialog with short choice lists, with 32,767 entries in each of the
// three lists (the most a 16-bit list index can address) and with a million in each. The
// dialog is built and shown offscreen, its load step reading the three list files, and the
// events of its first showing are handled; closing it is not timed.

#include "entry/EntryResult.h"
#include "entry/frmpr.h"
#include "group/GroupTimetable.h"
#include "shared/FileEncoding.h"
#include "shared/ItemWriter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int longList = 32767;
constexpr int millionList = 1000000;

// A group folder with pr.txt, tip.txt and aud.txt only, for as long as the object lives.
class ListFolder {
public:
    ListFolder(const QStringList &subjects, const QStringList &types, const QStringList &rooms)
    {
        write(QStringLiteral("pr.txt"), subjects);
        write(QStringLiteral("tip.txt"), types);
        write(QStringLiteral("aud.txt"), rooms);
    }

    QString path() const { return m_dir.path(); }

private:
    void write(const QString &name, const QStringList &items)
    {
        QByteArray bytes;
        FileEncoding::encode(ItemWriter::text(items), TextEncoding::Cp1251, bytes);
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark's list files");
    }

    QTemporaryDir m_dir;
};

QStringList numbered(const QString &pattern, int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i)
        items.append(pattern.arg(i));
    return items;
}

void openDialog(benchmark::State &state, const ListFolder &folder, int subjects)
{
    GroupTimetable group;
    if (!group.load(folder.path()).ok()) {
        state.SkipWithError("the group's folder could not be read");
        return;
    }
    EntryResult result;
    const qint16 py = 3;
    QWidget timetable;
    for (auto _ : state) {
        timetable.setEnabled(false);
        auto *dialog = new frmpr(result, py, group, &timetable);
        dialog->lbl()->setText(QStringLiteral("Понедельник  3 пара"));
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (dialog->findChild<QComboBox *>(QStringLiteral("cmbpr"))->count() != subjects) {
            state.SkipWithError("the subject list did not load");
            delete dialog;
            break;
        }
        delete dialog;
        state.ResumeTiming();
    }
}

// About the size of a real week's lists: a dozen subjects, a few types, a score of rooms.
void BM_OpenShortLists(benchmark::State &state)
{
    const ListFolder folder(
        {QStringLiteral("Математический анализ"), QStringLiteral("Линейная алгебра"),
         QStringLiteral("Физика"), QStringLiteral("Информатика"), QStringLiteral("История"),
         QStringLiteral("Философия"), QStringLiteral("Английский язык"),
         QStringLiteral("Физкультура"), QStringLiteral("Химия"), QStringLiteral("Экономика"),
         QStringLiteral("Дискретная математика"), QStringLiteral("Программирование")},
        {QStringLiteral("Лекция"), QStringLiteral("Практика"), QStringLiteral("Лабораторная"),
         QStringLiteral("Семинар")},
        numbered(QStringLiteral("%1"), 20));
    openDialog(state, folder, 12);
}
BENCHMARK(BM_OpenShortLists)->Unit(benchmark::kMillisecond);

void BM_OpenLongLists(benchmark::State &state)
{
    const ListFolder folder(numbered(QStringLiteral("Предмет номер %1"), longList),
                            numbered(QStringLiteral("Тип занятия %1"), longList),
                            numbered(QStringLiteral("А-%1"), longList));
    openDialog(state, folder, longList);
}
BENCHMARK(BM_OpenLongLists)->Unit(benchmark::kMillisecond);

void BM_OpenMillionLists(benchmark::State &state)
{
    const ListFolder folder(numbered(QStringLiteral("Предмет номер %1"), millionList),
                            numbered(QStringLiteral("Тип занятия %1"), millionList),
                            numbered(QStringLiteral("А-%1"), millionList));
    openDialog(state, folder, millionList);
}
BENCHMARK(BM_OpenMillionLists)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
