// The group's document without any window: its folder is a value, so two groups live side by
// side and each reads and writes its own files only; its week is a table model that Qt's model
// checker accepts; one revision says whether the week holds what its file holds.
#include "support/ScratchFolder.h"

#include "entry/ChoiceList.h"
#include "group/GroupTimetable.h"
#include "timetable/TimetableFile.h"
#include "timetable/WeekModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int mondayCol = 2;
constexpr int mondayRoom = 3;
constexpr int firstSlot = 1;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of `folder`, by name, with its bytes.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readAll(dir.filePath(name)));
    return files;
}

CellEdit lesson(const QString &text)
{
    return CellEdit{mondayCol, firstSlot, text};
}

} // namespace

class GroupTimetableTest : public QObject {
    Q_OBJECT

private slots:
    void twoGroupsKeepToTheirFolders();
    void loadNeedsAFolder();
    void revisionTellsWhatTheFileHolds_data();
    void revisionTellsWhatTheFileHolds();
    void listenersHearTheStateFirst();
    void weekModelPassesTheModelChecker();
    void saveAfterTheFolderWentWritesNothing();
};

void GroupTimetableTest::twoGroupsKeepToTheirFolders()
{
    // The process's current folder is a third one, which neither group may touch.
    ScratchFolder current;
    QTemporaryDir first;
    QTemporaryDir second;
    ScratchFolder::copySample(first.path());
    ScratchFolder::copySample(second.path());
    const QMap<QString, QByteArray> secondBefore = filesOf(second.path());
    GroupTimetable a;
    GroupTimetable b;
    QVERIFY(a.load(first.path()).ok());
    QVERIFY(b.load(second.path()).ok());
    QCOMPARE(a.folder(), QDir(first.path()).canonicalPath());
    QCOMPARE(b.folder(), QDir(second.path()).canonicalPath());

    // An edit, a save and a "+" in the first group, while the second is open too.
    a.apply({lesson(u"Астрономия - лекция"_s)}, ChangeKind::Lesson);
    QVERIFY(a.save().ok());
    QVERIFY(a.keepSettings().ok());
    QVERIFY(a.list(ChoiceList::Kind::Subjects).read().ok());
    QVERIFY(a.list(ChoiceList::Kind::Subjects).append(u"Астрономия"_s).ok());

    QCOMPARE(TimetableFile::load(first.path() + u"/file.txt"_s)->week.text(mondayCol, firstSlot),
             u"Астрономия - лекция"_s);
    QVERIFY(readAll(first.path() + u"/pr.txt"_s)
                .endsWith("\xc0\xf1\xf2\xf0\xee\xed\xee\xec\xe8\xff\r\n"));
    QVERIFY(QFile::exists(first.path() + u"/zorvel.ini"_s));
    QCOMPARE(filesOf(second.path()), secondBefore);
    QCOMPARE(b.week().text(mondayCol, firstSlot),
             TimetableFile::load(second.path() + u"/file.txt"_s)->week.text(mondayCol, firstSlot));
    QVERIFY(!b.isModified());
    QCOMPARE(QDir::currentPath(), current.path());
    QCOMPARE(filesOf(current.path()), (QMap<QString, QByteArray>()));
}

void GroupTimetableTest::loadNeedsAFolder()
{
    QTemporaryDir root;
    ScratchFolder::copySample(root.path());
    GroupTimetable group;
    QVERIFY(group.load(root.path()).ok());
    const Week loaded = group.week();
    const QString gone = root.path() + u"/нет такой"_s;

    const Outcome failed = group.load(gone);

    QVERIFY(!failed.ok());
    QCOMPARE(failed.reason(), u"Папка «%1» не найдена."_s.arg(QDir::toNativeSeparators(gone)));
    QCOMPARE(group.folder(), QDir(root.path()).canonicalPath());
    QCOMPARE(group.week(), loaded);
}

void GroupTimetableTest::revisionTellsWhatTheFileHolds_data()
{
    QTest::addColumn<QStringList>("steps"); // "edit A", "edit B", "back" (the loaded text), "save"
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("savedRevision"); // the revision is the one last loaded or saved

    const int loaded = int(GroupTimetable::State::Loaded);
    const int edited = int(GroupTimetable::State::Edited);
    const int saved = int(GroupTimetable::State::Saved);
    QTest::newRow("as loaded") << QStringList() << false << loaded << true;
    QTest::newRow("an edit") << QStringList{u"edit A"_s} << true << edited << false;
    QTest::newRow("an edit, then the text loaded written back")
        << QStringList{u"edit A"_s, u"back"_s} << false << loaded << true;
    QTest::newRow("saved") << QStringList{u"edit A"_s, u"save"_s} << false << saved << true;
    QTest::newRow("an edit after a save")
        << QStringList{u"edit A"_s, u"save"_s, u"edit B"_s} << true << edited << false;
    QTest::newRow("back to what was saved, not to what was loaded")
        << QStringList{u"edit A"_s, u"save"_s, u"edit B"_s, u"edit A"_s} << false << saved << true;
    QTest::newRow("the text loaded, after a save of another")
        << QStringList{u"edit A"_s, u"save"_s, u"back"_s} << true << edited << false;
}

void GroupTimetableTest::revisionTellsWhatTheFileHolds()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, modified);
    QFETCH(int, state);
    QFETCH(bool, savedRevision);
    QTemporaryDir root;
    ScratchFolder::copySample(root.path());
    GroupTimetable group;
    QVERIFY(group.load(root.path()).ok());
    const QString loadedText = group.week().text(mondayCol, firstSlot);
    quint64 last = group.revision();

    for (const QString &step : steps) {
        if (step == u"save")
            QVERIFY(group.save().ok());
        else
            group.apply({lesson(step == u"back" ? loadedText : step)}, ChangeKind::Lesson);
        // Each change that leaves the week other than its file is a revision of its own.
        if (group.isModified())
            QVERIFY(group.revision() != last);
        last = group.revision();
    }

    QCOMPARE(group.isModified(), modified);
    QCOMPARE(int(group.state()), state);
    QCOMPARE(group.revision() == group.savedRevision(), savedRevision);
}

// Whoever follows the changes (the status line, the recovery copy, the undo history) sees the
// state the change left, never the one before it.
void GroupTimetableTest::listenersHearTheStateFirst()
{
    QTemporaryDir root;
    ScratchFolder::copySample(root.path());
    GroupTimetable group;
    QVERIFY(group.load(root.path()).ok());
    const QString loadedText = group.week().text(mondayCol, firstSlot);
    QList<bool> heard;
    connect(&group, &GroupTimetable::changed, this, [&](const CellChanges &changes) {
        QCOMPARE(group.week().text(mondayCol, firstSlot), changes.cells.first().newText);
        heard.append(group.isModified());
    });
    QSignalSpy states(&group, &GroupTimetable::stateChanged);

    group.apply({lesson(u"Химия"_s)}, ChangeKind::Lesson);
    group.apply({lesson(u"Химия"_s)}, ChangeKind::Lesson); // nothing changes: nothing told
    group.apply({lesson(loadedText)}, ChangeKind::Undo);

    QCOMPARE(heard, (QList<bool>{true, false}));
    QCOMPARE(states.size(), 2);
}

void GroupTimetableTest::weekModelPassesTheModelChecker()
{
    WeekModel week;
    QAbstractItemModelTester checker(&week, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy told(&week, &QAbstractItemModel::dataChanged);

    week.setWeek(Week::newTimetable(), ChangeKind::Load);
    const CellChanges changes =
        week.apply({CellEdit{mondayCol, firstSlot, u"Физика - лекция"_s},
                    CellEdit{mondayRoom, firstSlot, u"101"_s}, CellEdit{mondayRoom, 2, u"102"_s},
                    CellEdit{99, 1, u"нет такой клетки"_s}},
                   ChangeKind::Lesson);

    QCOMPARE(week.rowCount(), 7);
    QCOMPARE(week.columnCount(), 16);
    QCOMPARE(week.index(1, mondayCol).data().toString(), u"Физика - лекция"_s);
    QCOMPARE(changes.cells.size(), 3);
    // One notice per change, for the cells it touched.
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.last().at(0).toModelIndex(), week.index(firstSlot, mondayCol));
    QCOMPARE(told.last().at(1).toModelIndex(), week.index(2, mondayRoom));
    // A lesson can be dragged, a heading cannot; nothing can be typed into.
    QVERIFY(week.flags(week.index(1, mondayCol)).testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(!week.flags(week.index(0, mondayCol)).testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(!week.flags(week.index(1, mondayCol)).testFlag(Qt::ItemIsEditable));
}

void GroupTimetableTest::saveAfterTheFolderWentWritesNothing()
{
    QTemporaryDir root;
    const QString opened = root.path() + u"/Группа"_s;
    QVERIFY(QDir().mkdir(opened));
    ScratchFolder::copySample(opened);
    GroupTimetable group;
    QVERIFY(group.load(opened).ok());
    group.apply({lesson(u"Химия"_s)}, ChangeKind::Lesson);
    QVERIFY(QDir(opened).removeRecursively());

    const Result<QStringList> asked = group.questionsBeforeSave();
    const Outcome saved = group.save();

    const QString why = u"Папка «%1» не найдена: её переименовали, перенесли или удалили, пока "
                        "она была открыта."_s.arg(QDir::toNativeSeparators(group.folder()));
    QVERIFY(!asked.ok());
    QCOMPARE(asked.reason(), why);
    QVERIFY(!saved.ok());
    QCOMPARE(saved.reason(), why);
    QVERIFY(!QFileInfo::exists(opened));
    QVERIFY(group.isModified());
}

QTEST_MAIN(GroupTimetableTest)
#include "tst_grouptimetable.moc"
