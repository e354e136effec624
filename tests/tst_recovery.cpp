// The recovery copies on disk: what a copy holds and how it reads back, when it is written and
// removed, which are offered at a start (the locks of this computer, of another and of none),
// what a restore takes back, and what happens to one that cannot be read. Everything lives in
// temporary folders: the data home points into one, never at the user's own.
#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryKeeper.h"
#include "recovery/RecoveryMerge.h"
#include "recovery/RecoveryStore.h"
#include "shared/FileReason.h"
#include "timetable/Week.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// A child process that writes a copy and keeps running, to be killed like a crashed program.
const char holdArgument[] = "--hold";

Week weekWith(const QString &subject)
{
    Week week = Week::newTimetable();
    week.setLesson(1, 2, Lesson(subject + QStringLiteral(" - лекция"), QStringLiteral("101")));
    return week;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Result<RecoveryCopy> copyAt(const QString &path)
{
    return RecoveryCopy::fromBytes(readAll(path));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void setAge(const QString &path, qint64 minutesAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                             QFileDevice::FileModificationTime));
}

int holdCopy(const QString &folder, const QString &root)
{
    RecoveryStore store(folder, root);
    if (!store.write(Week::newTimetable(), weekWith(QStringLiteral("Сбой"))).ok())
        return 1;
    std::printf("%s\n", qPrintable(store.path()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

enum class Owner {
    Ended,
    Runs,
    RunsForHours,
    Killed,
    OtherFolder,
    OfferedElsewhere,
    OtherComputerYesterday, // a lock naming another computer, it and its copy a day old
    OtherComputerToday,     // the same, an hour old
    OtherComputerFreshCopy, // a lock of yesterday, its copy written an hour ago
    NoComputerYesterday,    // a lock that names no computer, a day old
    NoComputerToday,
};

constexpr qint64 dayAndMore = 25 * 60;
constexpr qint64 hour = 60;

// The lock file another computer's running copy would have left: its process id, the
// program's name and that computer's name, as Qt writes them.
QByteArray foreignLock(const QString &host)
{
    return "4242\nzorvel\n" + host.toUtf8() + "\n";
}

// Cells written in a copy, as (item index, text).
using Texts = QList<QPair<int, QString>>;

Week withTexts(const Texts &texts)
{
    Week week = Week::newTimetable();
    for (const auto &[index, text] : texts)
        week.setText(TimetableLayout::colOfItem(index), TimetableLayout::rowOfItem(index), text);
    return week;
}

// The item index of a day's subject (or room) cell in a slot.
int subjectItem(int day, int slot)
{
    return TimetableLayout::itemIndex(Week::subjectCol(day), slot);
}
int roomItem(int day, int slot)
{
    return TimetableLayout::itemIndex(Week::roomCol(day), slot);
}

} // namespace

Q_DECLARE_METATYPE(Owner)
Q_DECLARE_METATYPE(Texts)

class tst_recovery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyReadsBack_data();
    void copyReadsBack();
    void copyOfEarlierVersionReads();
    void keeperFollowsChanges_data();
    void keeperFollowsChanges();
    void editReturnsBeforeItsCopy();
    void writeNowPutsTheLatestOnDisk();
    void removeWaitsForTheWriteInProgress();
    void startLeavesOldCopyAlone();
    void twoRunningCopiesKeepTheirOwn();
    void orphanOffered_data();
    void orphanOffered();
    void copyOfAMovedFolderFoundByItsGroup_data();
    void copyOfAMovedFolderFoundByItsGroup();
    void otherComputerNamed();
    void staleLocksRemoved_data();
    void staleLocksRemoved();
    void relativeDataHomeIgnored();
    void orphansNewestFirst();
    void answeredOrphan_data();
    void answeredOrphan();
    void takeOverBlockedKeepsTheOrphan();
    void unreadableMovedAside_data();
    void unreadableMovedAside();
    void restoreTakesBackOnlyTheEdits_data();
    void restoreTakesBackOnlyTheEdits();
    void failedWriteToldOnce_data();
    void failedWriteToldOnce();

private:
    QString root() const { return RecoveryStore::standardRoot(); }
    QStringList filesInRoot() const
    {
        return QDir(root()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A copy of the working folder left by a program that has ended.
    QString leaveOrphan(const Week &week);
    // The same by hand, as another computer's copy with its lock file holding `lock`, both
    // `minutesAgo` old (the copy: `copyMinutesAgo`).
    QString leaveForeignOrphan(const QByteArray &lock, qint64 minutesAgo, qint64 copyMinutesAgo);

    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_child;
};

void tst_recovery::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    QVERIFY2(root().startsWith(m_home.path() + QLatin1Char('/')), qPrintable(root()));
}

void tst_recovery::init()
{
    QDir(root()).removeRecursively();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_recovery::cleanup()
{
    if (m_child) {
        m_child->kill();
        m_child->waitForFinished();
        m_child.reset();
    }
    m_folder.reset();
}

QString tst_recovery::leaveOrphan(const Week &week)
{
    RecoveryStore store(m_folder->path());
    const Outcome written = store.write(Week::newTimetable(), week);
    if (!written.ok())
        qWarning("%s", qPrintable(written.reason()));
    return store.path();
}

QString tst_recovery::leaveForeignOrphan(const QByteArray &lock, qint64 minutesAgo,
                                         qint64 copyMinutesAgo)
{
    const QString copy = leaveOrphan(weekWith(QStringLiteral("Физика")));
    const QString lockFile =
        QString(copy).replace(QStringLiteral(".json"), QStringLiteral(".lock"));
    writeFile(lockFile, lock);
    setAge(lockFile, minutesAgo);
    setAge(copy, copyMinutesAgo);
    return copy;
}

void tst_recovery::copyReadsBack_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("Cyrillic") << QStringLiteral("Физика - лекция");
    QTest::newRow("empty") << QString();
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"a\\b\" \\");
    QTest::newRow("line breaks and tabs") << QStringLiteral("a\r\nb\nc\rd\te");
    QTest::newRow("control characters") << QStringLiteral("a") + QChar(0) + QChar(0x1b) +
                                               QChar(0x7f) + QChar(0x1f) + QStringLiteral("b");
    QTest::newRow("outside the basic plane") << QStringLiteral("📚 𝔄");
    QTest::newRow("a lone surrogate") << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b");
    QTest::newRow("a megabyte") << QString(1 << 20, QChar(0x0436));
}

// The copy is written by hand, not by a document tree: whatever a cell holds comes back from
// the reader unchanged, the base included.
void tst_recovery::copyReadsBack()
{
    QFETCH(QString, text);

    Week base = weekWith(QStringLiteral("Химия"));
    base.setText(Week::subjectCol(7), 6, text);
    Week week = weekWith(text);
    week.setText(0, 0, text);
    const QDateTime time = QDateTime::currentDateTimeUtc();
    const RecoveryCopy copy(QStringLiteral("/группа \"Б\""), time, base, week, text, text);

    const Result<RecoveryCopy> back = RecoveryCopy::fromBytes(copy.toBytes());
    QVERIFY2(back.ok(), qPrintable(back.reason()));
    QCOMPARE(back->week(), week);
    QVERIFY(back->hasBase());
    QCOMPARE(back->base(), base);
    QCOMPARE(back->folder(), copy.folder());
    QCOMPARE(back->host(), text);
    QCOMPARE(back->groupId(), text);
    QCOMPARE(back->time(), time);
}

// A copy the first version wrote, the week alone: it is read, and taken back whole.
void tst_recovery::copyOfEarlierVersionReads()
{
    QStringList texts = Week::newTimetable().items();
    texts[subjectItem(1, 2)] = QStringLiteral("Физика - лекция");
    QByteArray bytes = "{\n    \"folder\": \"/x\",\n    \"format\": 1,\n    \"texts\": [";
    for (int i = 0; i < texts.size(); ++i)
        bytes += (i ? ",\"" : "\"") + texts.at(i).toUtf8() + '"';
    bytes += "],\n    \"time\": \"2024-03-01T10:00:00.000Z\"\n}\n";

    const Result<RecoveryCopy> copy = RecoveryCopy::fromBytes(bytes);
    QVERIFY2(copy.ok(), qPrintable(copy.reason()));
    QVERIFY(!copy->hasBase());
    QCOMPARE(copy->week().items(), texts);
    Week file = Week::newTimetable();
    file.setText(Week::subjectCol(2), 1, QStringLiteral("Химия - семинар"));
    const RecoveryMerge merge(*copy, file);
    QVERIFY(!merge.fileChanged());
    QVERIFY(merge.conflicts().isEmpty());
    QCOMPARE(merge.result(true), Week(texts));
}

void tst_recovery::keeperFollowsChanges_data()
{
    QTest::addColumn<QStringList>("changes"); // "edit <subject>", "remove" or "now"
    QTest::addColumn<QString>("kept");        // the subject in the copy; empty: no copy

    QTest::newRow("the load alone writes none") << QStringList() << QString();
    QTest::newRow("an edit writes the week")
        << QStringList{QStringLiteral("edit Физика")} << QStringLiteral("Физика");
    QTest::newRow("the latest edit wins")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("edit Химия")}
        << QStringLiteral("Химия");
    QTest::newRow("a save removes it")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("remove")} << QString();
    QTest::newRow("a save after the copy was written removes it")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("now"),
                       QStringLiteral("remove")}
        << QString();
    QTest::newRow("an edit after a save writes again")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("remove"),
                       QStringLiteral("edit Химия")}
        << QStringLiteral("Химия");
}

void tst_recovery::keeperFollowsChanges()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, kept);

    RecoveryStore store(m_folder->path());
    RecoveryKeeper keeper(store);
    const Week base = Week::newTimetable();
    for (const QString &change : changes) {
        if (change == QLatin1String("remove"))
            QVERIFY(keeper.remove().ok());
        else if (change == QLatin1String("now"))
            QVERIFY(keeper.writeNow().ok());
        else
            keeper.onEdit(base, weekWith(change.section(QLatin1Char(' '), 1)));
    }
    QTRY_VERIFY(!keeper.waiting());

    if (kept.isEmpty()) {
        QVERIFY(!QFile::exists(store.path()));
        return;
    }
    const Result<RecoveryCopy> copy = copyAt(store.path());
    QVERIFY2(copy.ok(), qPrintable(copy.reason()));
    QCOMPARE(copy->week(), weekWith(kept));
    QCOMPARE(copy->base(), base);
    QCOMPARE(copy->folder(), QFileInfo(m_folder->path()).canonicalFilePath());
    QCOMPARE(copy->host(), QSysInfo::machineHostName());
    QVERIFY(qAbs(copy->time().secsTo(QDateTime::currentDateTimeUtc())) < 60);
}

// An edit never waits for the disk: the copy comes once the edits have settled, and a
// stream of edits is still written while it goes on.
void tst_recovery::editReturnsBeforeItsCopy()
{
    RecoveryStore store(m_folder->path());
    RecoveryKeeper keeper(store);
    keeper.onEdit(Week::newTimetable(), weekWith(QStringLiteral("Физика")));
    QVERIFY(!QFile::exists(store.path()));
    QVERIFY(keeper.waiting());

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; !QFile::exists(store.path()) && clock.elapsed() < 5000; ++i) {
        keeper.onEdit(Week::newTimetable(), weekWith(QString::number(i)));
        QTest::qWait(20);
    }
    QVERIFY2(QFile::exists(store.path()), "edits that keep coming are never written");
    QVERIFY(clock.elapsed() >= RecoveryKeeper::settleMs / 2);
}

// Before a risky moment the latest edit is on disk when writeNow returns; so it is when the
// keeper ends.
void tst_recovery::writeNowPutsTheLatestOnDisk()
{
    RecoveryStore store(m_folder->path());
    {
        RecoveryKeeper keeper(store);
        keeper.onEdit(Week::newTimetable(), weekWith(QStringLiteral("Физика")));
        QTest::qWait(RecoveryKeeper::settleMs + 50); // the writer may be at it now
        keeper.onEdit(Week::newTimetable(), weekWith(QStringLiteral("Химия")));
        QVERIFY(keeper.writeNow().ok());
        QVERIFY(!keeper.waiting());
        QCOMPARE(copyAt(store.path())->week(), weekWith(QStringLiteral("Химия")));

        keeper.onEdit(Week::newTimetable(), weekWith(QStringLiteral("История")));
    }
    QCOMPARE(copyAt(store.path())->week(), weekWith(QStringLiteral("История")));
}

// A save while the writer is still at the copy: the copy is gone afterwards all the same.
void tst_recovery::removeWaitsForTheWriteInProgress()
{
    RecoveryStore store(m_folder->path());
    RecoveryKeeper keeper(store);
    Week large = Week::newTimetable();
    for (int day = Week::firstDay; day <= Week::lastDay; ++day)
        large.setText(Week::subjectCol(day), 1, QString(1 << 20, QChar(u'ж')));
    for (int round = 0; round < 5; ++round) {
        keeper.onEdit(Week::newTimetable(), large);
        QTest::qWait(RecoveryKeeper::settleMs + round * 3);
        QVERIFY(keeper.remove().ok());
        QVERIFY(!keeper.waiting());
        QTest::qWait(50);
        QVERIFY(!QFile::exists(store.path()));
    }
}

void tst_recovery::startLeavesOldCopyAlone()
{
    const QString old = leaveOrphan(weekWith(QStringLiteral("Физика")));
    const QByteArray before = readAll(old);

    RecoveryStore store(m_folder->path());
    RecoveryKeeper keeper(store);
    QCOMPARE(store.orphans(), QStringList{old});
    QVERIFY(keeper.remove().ok()); // nothing of its own to remove yet

    QCOMPARE(readAll(old), before);
    QVERIFY(!QFile::exists(store.path()));
}

void tst_recovery::twoRunningCopiesKeepTheirOwn()
{
    RecoveryStore first(m_folder->path());
    RecoveryStore second(m_folder->path());
    QVERIFY(first.path() != second.path());
    QVERIFY(first.write(Week(), weekWith(QStringLiteral("Физика"))).ok());
    QVERIFY(second.write(Week(), weekWith(QStringLiteral("Химия"))).ok());
    QVERIFY(first.remove().ok());

    QVERIFY(!QFile::exists(first.path()));
    QCOMPARE(copyAt(second.path())->week(), weekWith(QStringLiteral("Химия")));
    QVERIFY(first.orphans().isEmpty());
}

void tst_recovery::orphanOffered_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<bool>("offered");

    QTest::newRow("its owner ended") << Owner::Ended << true;
    QTest::newRow("its owner was killed") << Owner::Killed << true;
    QTest::newRow("its owner still runs") << Owner::Runs << false;
    QTest::newRow("its owner has run for hours") << Owner::RunsForHours << false;
    QTest::newRow("another running copy offers it") << Owner::OfferedElsewhere << false;
    QTest::newRow("it belongs to another folder") << Owner::OtherFolder << false;
    QTest::newRow("another computer's, a day old") << Owner::OtherComputerYesterday << true;
    QTest::newRow("another computer's, an hour old") << Owner::OtherComputerToday << false;
    QTest::newRow("another computer's old lock, its copy an hour old")
        << Owner::OtherComputerFreshCopy << false;
    QTest::newRow("a lock naming no computer, a day old") << Owner::NoComputerYesterday << true;
    QTest::newRow("a lock naming no computer, an hour old") << Owner::NoComputerToday << false;
}

void tst_recovery::orphanOffered()
{
    QFETCH(Owner, owner);
    QFETCH(bool, offered);

    QString copy;
    std::unique_ptr<RecoveryStore> elsewhere;
    QTemporaryDir otherFolder;
    switch (owner) {
    case Owner::Ended:
    case Owner::OfferedElsewhere:
        copy = leaveOrphan(weekWith(QStringLiteral("Физика")));
        break;
    case Owner::OtherFolder: {
        RecoveryStore other(otherFolder.path());
        QVERIFY(other.write(Week(), weekWith(QStringLiteral("Физика"))).ok());
        copy = other.path();
        break;
    }
    case Owner::OtherComputerYesterday:
        copy = leaveForeignOrphan(foreignLock(QStringLiteral("elsewhere")), dayAndMore, dayAndMore);
        break;
    case Owner::OtherComputerToday:
        copy = leaveForeignOrphan(foreignLock(QStringLiteral("elsewhere")), hour, hour);
        break;
    case Owner::OtherComputerFreshCopy:
        copy = leaveForeignOrphan(foreignLock(QStringLiteral("elsewhere")), dayAndMore, hour);
        break;
    case Owner::NoComputerYesterday:
        copy = leaveForeignOrphan(QByteArray(), dayAndMore, dayAndMore);
        break;
    case Owner::NoComputerToday:
        copy = leaveForeignOrphan(QByteArray(), hour, hour);
        break;
    case Owner::Runs:
    case Owner::RunsForHours:
    case Owner::Killed:
        m_child = std::make_unique<QProcess>();
        m_child->start(QCoreApplication::applicationFilePath(),
                       {QLatin1String(holdArgument), m_folder->path(), root()});
        QVERIFY(m_child->waitForReadyRead(10000));
        copy = QString::fromLocal8Bit(m_child->readLine()).trimmed();
        if (owner == Owner::Killed) {
            m_child->kill(); // SIGKILL: no destructor runs, the lock file stays behind
            QVERIFY(m_child->waitForFinished());
        }
        if (owner == Owner::RunsForHours)
            setAge(QString(copy).replace(QStringLiteral(".json"), QStringLiteral(".lock")), 300);
        break;
    }
    QVERIFY(QFile::exists(copy));
    if (owner == Owner::OfferedElsewhere) {
        elsewhere = std::make_unique<RecoveryStore>(m_folder->path());
        QCOMPARE(elsewhere->orphans(), QStringList{copy});
    }

    RecoveryStore store(m_folder->path());
    QCOMPARE(store.orphans(), offered ? QStringList{copy} : QStringList());
    QVERIFY(QFile::exists(copy));
}

void tst_recovery::copyOfAMovedFolderFoundByItsGroup_data()
{
    QTest::addColumn<QString>("copyGroup");  // the id the copy carries
    QTest::addColumn<QString>("thisGroup");  // the id of the folder now open
    QTest::addColumn<bool>("oldFolderGone"); // renamed or moved, not copied
    QTest::addColumn<bool>("offered");

    const QString id = QStringLiteral("4f1c9a27e0b35d68");
    QTest::newRow("renamed: found by its group") << id << id << true << true;
    QTest::newRow("copied whole: the old folder keeps its copy") << id << id << false << false;
    QTest::newRow("another group's") << QStringLiteral("0000aaaa1111bbbb") << id << true << false;
    QTest::newRow("this group has no id yet") << id << QString() << true << false;
    QTest::newRow("a copy that names no group") << QString() << id << true << false;
}

// The copy of a folder renamed or moved since is filed under the old path: the group's id finds
// it, once nothing stands at that path any longer.
void tst_recovery::copyOfAMovedFolderFoundByItsGroup()
{
    QFETCH(QString, copyGroup);
    QFETCH(QString, thisGroup);
    QFETCH(bool, oldFolderGone);
    QFETCH(bool, offered);

    auto old = std::make_unique<QTemporaryDir>();
    QString copy;
    {
        RecoveryStore before(old->path());
        before.setGroupId(copyGroup);
        QVERIFY(before.write(Week(), weekWith(QStringLiteral("Физика"))).ok());
        copy = before.path();
    }
    if (oldFolderGone)
        old.reset();

    RecoveryStore store(m_folder->path());
    store.setGroupId(thisGroup);
    QCOMPARE(store.orphans(), offered ? QStringList{copy} : QStringList());
    if (!offered)
        return;
    QCOMPARE(store.open(copy).copy->week(), weekWith(QStringLiteral("Физика")));
    // Taken over, it is this folder's own copy from then on.
    QVERIFY(store.takeOver(copy).ok());
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(copyAt(store.path())->week(), weekWith(QStringLiteral("Физика")));
}

// A copy written elsewhere says where: by the name in its lock, or by its own.
void tst_recovery::otherComputerNamed()
{
    const QString copy =
        leaveForeignOrphan(foreignLock(QStringLiteral("elsewhere")), dayAndMore, dayAndMore);
    RecoveryStore store(m_folder->path());
    QCOMPARE(store.orphans(), QStringList{copy});
    const RecoveryStore::Opened opened = store.open(copy);
    QVERIFY(opened.copy.ok());
    QCOMPARE(opened.otherComputer, QStringLiteral("elsewhere"));
    store.release(copy);

    // One of this computer's offers no such words.
    const QString own = leaveOrphan(weekWith(QStringLiteral("Химия")));
    QVERIFY(store.orphans().contains(own));
    QCOMPARE(store.open(own).otherComputer, QString());
}

void tst_recovery::staleLocksRemoved_data()
{
    QTest::addColumn<QString>("owner"); // of a lock file with no copy beside it
    QTest::addColumn<bool>("removed");

    QTest::newRow("a killed program's") << QStringLiteral("killed") << true;
    QTest::newRow("a running program's") << QStringLiteral("runs") << false;
    QTest::newRow("another computer's, a day old") << QStringLiteral("elsewhere, old") << true;
    QTest::newRow("another computer's, an hour old") << QStringLiteral("elsewhere") << false;
    QTest::newRow("one guarding a copy") << QStringLiteral("with its copy") << false;
}

// Lock files pile up after kills: each start removes those nobody holds and no copy needs.
void tst_recovery::staleLocksRemoved()
{
    QFETCH(QString, owner);
    QFETCH(bool, removed);

    QString lock;
    if (owner == QLatin1String("killed") || owner == QLatin1String("runs")) {
        m_child = std::make_unique<QProcess>();
        m_child->start(QCoreApplication::applicationFilePath(),
                       {QLatin1String(holdArgument), m_folder->path(), root()});
        QVERIFY(m_child->waitForReadyRead(10000));
        const QString copy = QString::fromLocal8Bit(m_child->readLine()).trimmed();
        QVERIFY(QFile::remove(copy)); // as a save does: the lock stays while its owner runs
        lock = QString(copy).replace(QStringLiteral(".json"), QStringLiteral(".lock"));
        if (owner == QLatin1String("killed")) {
            m_child->kill();
            QVERIFY(m_child->waitForFinished());
        }
    } else {
        const QString copy = leaveOrphan(weekWith(QStringLiteral("Физика")));
        lock = QString(copy).replace(QStringLiteral(".json"), QStringLiteral(".lock"));
        writeFile(lock, foreignLock(QStringLiteral("elsewhere")));
        setAge(lock, owner.endsWith(QLatin1String("old")) ? dayAndMore : hour);
        if (owner != QLatin1String("with its copy"))
            QVERIFY(QFile::remove(copy));
    }
    QVERIFY(QFile::exists(lock));

    RecoveryStore(m_folder->path()).removeStaleLocks();
    QCOMPARE(!QFile::exists(lock), removed);
}

// A relative XDG_DATA_HOME is no place: the copies go to ~/.local/share, never into the
// folder the program happens to work in.
void tst_recovery::relativeDataHomeIgnored()
{
    QTemporaryDir home;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("HOME", oldHome);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", "data");

    const QString root = RecoveryStore::standardRoot();
    QVERIFY2(root.startsWith(home.path() + QStringLiteral("/.local/share/")), qPrintable(root));
    QVERIFY(root.endsWith(QStringLiteral("/recovery")));
}

void tst_recovery::orphansNewestFirst()
{
    const QString middle = leaveOrphan(weekWith(QStringLiteral("Химия")));
    const QString oldest = leaveOrphan(weekWith(QStringLiteral("Физика")));
    const QString newest = leaveOrphan(weekWith(QStringLiteral("История")));
    setAge(oldest, 30);
    setAge(middle, 20);
    setAge(newest, 10);

    RecoveryStore store(m_folder->path());
    QCOMPARE(store.orphans(), (QStringList{newest, middle, oldest}));
    // The ones not answered yet stay for the next start.
    QVERIFY(store.discard(newest).ok());
    QCOMPARE(store.orphans(), (QStringList{middle, oldest}));
}

void tst_recovery::answeredOrphan_data()
{
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("taken over") << true;
    QTest::newRow("discarded") << false;
}

void tst_recovery::answeredOrphan()
{
    QFETCH(bool, takenOver);

    const QString orphan = leaveOrphan(weekWith(QStringLiteral("Физика")));
    const QByteArray bytes = readAll(orphan);
    QString own;
    {
        RecoveryStore store(m_folder->path());
        own = store.path();
        QCOMPARE(store.orphans(), QStringList{orphan});
        QVERIFY(takenOver ? store.takeOver(orphan).ok() : store.discard(orphan).ok());
        QVERIFY(!QFile::exists(orphan));
        QCOMPARE(QFile::exists(own), takenOver);
        if (takenOver)
            QCOMPARE(readAll(own), bytes);

        // While this copy runs, what it took over is its own and offered to nobody.
        RecoveryStore another(m_folder->path());
        QVERIFY(another.orphans().isEmpty());
    }
    // Once it ends, the copy it took over is an orphan again.
    RecoveryStore next(m_folder->path());
    QCOMPARE(next.orphans(), takenOver ? QStringList{own} : QStringList());
}

// Whatever stands where the taken-over copy goes is named, and the orphan stays as it was.
void tst_recovery::takeOverBlockedKeepsTheOrphan()
{
    const QString orphan = leaveOrphan(weekWith(QStringLiteral("Физика")));
    const QByteArray bytes = readAll(orphan);
    RecoveryStore store(m_folder->path());
    QVERIFY(QDir().mkpath(store.path() + QStringLiteral("/inside")));
    QCOMPARE(store.orphans(), QStringList{orphan});
    const Outcome taken = store.takeOver(orphan);
    QVERIFY(!taken.ok());
    QVERIFY2(
        taken.reason().startsWith(
            QStringLiteral("Не удалось удалить файл %1: ").arg(FileReason::path(store.path()))),
        qPrintable(taken.reason()));
    QCOMPARE(readAll(orphan), bytes);
    QVERIFY(QDir(store.path()).removeRecursively());
}

void tst_recovery::unreadableMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray whole =
        RecoveryCopy(QStringLiteral("/x"), QDateTime::currentDateTimeUtc(), Week::newTimetable(),
                     weekWith(QStringLiteral("Физика")), QStringLiteral("here"))
            .toBytes();
    QVERIFY(whole.contains("\"101\","));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << whole.left(whole.size() / 2);
    QTest::newRow("not a copy at all") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    QTest::newRow("a text missing") << QByteArray(whole).replace("\"101\",", "");
    QTest::newRow("a text that is a number") << QByteArray(whole).replace("\"101\"", "101");
    QTest::newRow("no time") << QByteArray(whole).replace("\"time\"", "\"when\"");
    QTest::newRow("a base cell out of the week")
        << QByteArray(whole).replace("\"base\": {\n        \"", "\"base\": {\n        \"9");
    QTest::newRow("a later format") << QByteArray(whole).replace("\"format\": 2", "\"format\": 3");
}

void tst_recovery::unreadableMovedAside()
{
    QFETCH(QByteArray, bytes);

    const QString orphan = leaveOrphan(weekWith(QStringLiteral("Физика")));
    writeFile(orphan, bytes);

    RecoveryStore store(m_folder->path());
    QCOMPARE(store.orphans(), QStringList{orphan});
    const RecoveryStore::Opened opened = store.open(orphan);
    QVERIFY(!opened.copy.ok());
    QVERIFY(!opened.copy.reason().isEmpty());
    QCOMPARE(opened.movedTo, orphan + QStringLiteral(".damaged"));
    QVERIFY(!QFile::exists(orphan));
    QCOMPARE(readAll(opened.movedTo), bytes);
    QVERIFY(store.orphans().isEmpty());
    QVERIFY(RecoveryStore(m_folder->path()).orphans().isEmpty());
}

void tst_recovery::restoreTakesBackOnlyTheEdits_data()
{
    QTest::addColumn<Texts>("base");   // the file as the copy's first edit found it
    QTest::addColumn<Texts>("copy");   // the grid when the copy was written
    QTest::addColumn<Texts>("file");   // file.txt at the restore
    QTest::addColumn<bool>("changed"); // the file changed since the base
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<Texts>("copyWins"); // the week restored when the copy wins a conflict
    QTest::addColumn<Texts>("fileWins"); // and when the file's pair stays

    const QString physics = QStringLiteral("Физика - лекция");
    const QString chemistry = QStringLiteral("Химия - семинар");
    const QString history = QStringLiteral("История - лекция");
    const Texts monday{{subjectItem(1, 1), physics}, {roomItem(1, 1), QStringLiteral("101")}};
    const Texts tuesday{{subjectItem(2, 1), chemistry}, {roomItem(2, 1), QStringLiteral("202")}};
    const Texts both = monday + tuesday;
    const Texts heading{{TimetableLayout::itemIndex(Week::subjectCol(1), 0), QStringLiteral("Пн")}};

    QTest::newRow("the file as it was: the edit comes back")
        << both << tuesday << both << false << 0 << tuesday << tuesday;
    // Two copies: this one deleted Monday 1, the other deleted Tuesday 1 and saved.
    QTest::newRow("another copy's save stays")
        << both << tuesday << monday << true << 0 << Texts() << Texts();
    QTest::newRow("the file holds the edit already: nothing to take back")
        << Texts() << monday << monday << true << 0 << monday << monday;
    QTest::newRow("both changed one pair: the user chooses")
        << Texts() << monday << Texts{{subjectItem(1, 1), history}} << true << 1 << monday
        << Texts{{subjectItem(1, 1), history}};
    QTest::newRow("the copy changed the subject, the file the room: a conflict")
        << monday << Texts{{subjectItem(1, 1), history}, {roomItem(1, 1), QStringLiteral("101")}}
        << Texts{{subjectItem(1, 1), physics}, {roomItem(1, 1), QStringLiteral("303")}} << true << 1
        << Texts{{subjectItem(1, 1), history}, {roomItem(1, 1), QStringLiteral("101")}}
        << Texts{{subjectItem(1, 1), physics}, {roomItem(1, 1), QStringLiteral("303")}};
    QTest::newRow("a heading changed in the file: the lesson comes back, the heading stays")
        << Texts() << monday << heading << true << 0 << heading + monday << heading + monday;
    QTest::newRow("a heading in the copy is not taken back")
        << Texts() << Texts{{0, QStringLiteral("Пары")}} << Texts() << false << 0 << Texts()
        << Texts();
}

// A restore takes back what the copy's edits changed, pair by pair, into file.txt as it is now:
// what the file gained since stays, and a pair both changed is the user's choice.
void tst_recovery::restoreTakesBackOnlyTheEdits()
{
    QFETCH(Texts, base);
    QFETCH(Texts, copy);
    QFETCH(Texts, file);
    QFETCH(bool, changed);
    QFETCH(int, conflicts);
    QFETCH(Texts, copyWins);
    QFETCH(Texts, fileWins);

    const RecoveryCopy taken(QStringLiteral("/x"), QDateTime::currentDateTimeUtc(), withTexts(base),
                             withTexts(copy), QString());
    const RecoveryMerge merge(taken, withTexts(file));
    QCOMPARE(merge.fileChanged(), changed);
    QCOMPARE(merge.conflicts().size(), conflicts);
    QCOMPARE(merge.result(true), withTexts(copyWins));
    QCOMPARE(merge.result(false), withTexts(fileWins));
    QCOMPARE(merge.changesNothing(), withTexts(copyWins) == withTexts(file));
    if (conflicts > 0)
        QCOMPARE(merge.conflictList(), QStringLiteral("«Понедельник», 1 пара"));
}

void tst_recovery::failedWriteToldOnce_data()
{
    // Per edit: F the copies' data folder is a file, f a folder stands where the copy goes,
    // w the copy can be written. Both stop the write the way a full disk does.
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("expected"); // per edit: ! told, . quiet

    QTest::newRow("every edit fails: told once") << QStringLiteral("fff") << QStringLiteral("!..");
    QTest::newRow("fails again after a write: told again")
        << QStringLiteral("ffwff") << QStringLiteral("!..!.");
    QTest::newRow("no data folder, then one") << QStringLiteral("FFwf") << QStringLiteral("!..!");
    QTest::newRow("writes: nothing to tell") << QStringLiteral("ww") << QStringLiteral("..");
}

void tst_recovery::failedWriteToldOnce()
{
    QFETCH(QString, disk);
    QFETCH(QString, expected);

    QTemporaryDir data;
    const QString dataFolder = data.filePath(QStringLiteral("zorvel"));
    RecoveryStore store(m_folder->path(), dataFolder + QStringLiteral("/recovery"));
    RecoveryKeeper keeper(store);
    QString told;
    for (int i = 0; i < disk.size(); ++i) {
        const QChar step = disk.at(i);
        QString blocker;
        if (step == QLatin1Char('F')) {
            blocker = dataFolder;
            writeFile(blocker, "x");
        } else {
            QFile::remove(dataFolder);
            QFile::remove(store.path());
            QDir(store.path()).removeRecursively();
            if (step == QLatin1Char('f')) {
                blocker = store.path();
                QVERIFY(QDir().mkpath(blocker));
            }
        }
        keeper.onEdit(Week(), weekWith(QString::number(i)));
        const Outcome outcome = keeper.writeNow();
        told += outcome.ok() ? QLatin1Char('.') : QLatin1Char('!');
        if (!outcome.ok())
            QVERIFY2(outcome.reason().contains(blocker), qPrintable(outcome.reason()));
        QCOMPARE(keeper.failing(), step != QLatin1Char('w'));
        if (step == QLatin1Char('w'))
            QCOMPARE(copyAt(store.path())->week(), weekWith(QString::number(i)));
    }
    QCOMPARE(told, expected);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], holdArgument) == 0)
        return holdCopy(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    tst_recovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
