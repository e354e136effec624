// The recovery copies on disk: when they are written and removed, which are offered at a start,
// and what happens to one that cannot be read. Everything lives in temporary folders: the data
// home points into one, never at the user's own.
#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryKeeper.h"
#include "recovery/RecoveryStore.h"
#include "timetable/Week.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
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

std::optional<RecoveryCopy> copyAt(const QString &path)
{
    return RecoveryCopy::fromBytes(readAll(path), nullptr);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void setAge(const QString &path, int minutesAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                             QFileDevice::FileModificationTime));
}

int holdCopy(const QString &folder, const QString &root)
{
    RecoveryStore store(folder, root);
    if (!store.write(weekWith(QStringLiteral("Сбой"))).ok())
        return 1;
    std::printf("%s\n", qPrintable(store.path()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

enum class Owner { Ended, Runs, RunsForHours, Killed, OtherFolder, OfferedElsewhere };

} // namespace

Q_DECLARE_METATYPE(Owner)

class tst_recovery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keeperFollowsChanges_data();
    void keeperFollowsChanges();
    void startLeavesOldCopyAlone();
    void twoRunningCopiesKeepTheirOwn();
    void orphanOffered_data();
    void orphanOffered();
    void orphansNewestFirst();
    void answeredOrphan_data();
    void answeredOrphan();
    void unreadableMovedAside_data();
    void unreadableMovedAside();
    void comparesOnlyLessons_data();
    void comparesOnlyLessons();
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
    const Outcome written = store.write(week);
    if (!written.ok())
        qWarning("%s", qPrintable(written.reason()));
    return store.path();
}

void tst_recovery::keeperFollowsChanges_data()
{
    QTest::addColumn<QStringList>("changes"); // "edit <subject>", "save" or "back"
    QTest::addColumn<QString>("kept");        // the subject in the copy; empty: no copy

    QTest::newRow("the load alone writes none") << QStringList() << QString();
    QTest::newRow("an edit writes the week")
        << QStringList{QStringLiteral("edit Физика")} << QStringLiteral("Физика");
    QTest::newRow("the latest edit wins")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("edit Химия")}
        << QStringLiteral("Химия");
    QTest::newRow("a save removes it")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("save")} << QString();
    QTest::newRow("a return to the saved state removes it")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("back")} << QString();
    QTest::newRow("an edit after a save writes again")
        << QStringList{QStringLiteral("edit Физика"), QStringLiteral("save"),
                       QStringLiteral("edit Химия")}
        << QStringLiteral("Химия");
}

void tst_recovery::keeperFollowsChanges()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, kept);

    RecoveryStore store(m_folder->path());
    RecoveryKeeper keeper(store);
    for (const QString &change : changes) {
        if (change == QLatin1String("save"))
            keeper.onSaved();
        else if (change == QLatin1String("back"))
            keeper.onReturnedToSaved();
        else
            QVERIFY(keeper.onEdit(weekWith(change.section(QLatin1Char(' '), 1))).ok());
    }

    if (kept.isEmpty()) {
        QVERIFY(!QFile::exists(store.path()));
        return;
    }
    const std::optional<RecoveryCopy> copy = copyAt(store.path());
    QVERIFY(copy);
    QCOMPARE(copy->week(), weekWith(kept));
    QCOMPARE(copy->folder(), QFileInfo(m_folder->path()).canonicalFilePath());
    QVERIFY(qAbs(copy->time().secsTo(QDateTime::currentDateTimeUtc())) < 60);
}

void tst_recovery::startLeavesOldCopyAlone()
{
    const QString old = leaveOrphan(weekWith(QStringLiteral("Физика")));
    const QByteArray before = readAll(old);

    RecoveryStore store(m_folder->path());
    RecoveryKeeper keeper(store);
    QCOMPARE(store.orphans(), QStringList{old});
    keeper.onSaved(); // nothing of its own to remove yet

    QCOMPARE(readAll(old), before);
    QVERIFY(!QFile::exists(store.path()));
}

void tst_recovery::twoRunningCopiesKeepTheirOwn()
{
    RecoveryStore first(m_folder->path());
    RecoveryStore second(m_folder->path());
    QVERIFY(first.path() != second.path());
    QVERIFY(first.write(weekWith(QStringLiteral("Физика"))).ok());
    QVERIFY(second.write(weekWith(QStringLiteral("Химия"))).ok());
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
        QVERIFY(other.write(weekWith(QStringLiteral("Физика"))).ok());
        copy = other.path();
        break;
    }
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

void tst_recovery::unreadableMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray whole = RecoveryCopy(QStringLiteral("/x"), QDateTime::currentDateTimeUtc(),
                                          weekWith(QStringLiteral("Физика")))
                                 .toBytes();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << whole.left(whole.size() / 2);
    QTest::newRow("not a copy at all") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    QTest::newRow("a text missing") << QByteArray(whole).replace("\"101\",", "");
    QTest::newRow("a text that is a number") << QByteArray(whole).replace("\"101\"", "101");
    QTest::newRow("no time") << QByteArray(whole).replace("\"time\"", "\"when\"");
    QTest::newRow("a later format") << QByteArray(whole).replace("\"format\": 1", "\"format\": 2");
}

void tst_recovery::unreadableMovedAside()
{
    QFETCH(QByteArray, bytes);

    const QString orphan = leaveOrphan(weekWith(QStringLiteral("Физика")));
    writeFile(orphan, bytes);

    RecoveryStore store(m_folder->path());
    QCOMPARE(store.orphans(), QStringList{orphan});
    const RecoveryStore::Opened opened = store.open(orphan);
    QVERIFY(!opened.copy);
    QVERIFY(!opened.reason.isEmpty());
    QCOMPARE(opened.movedTo, orphan + QStringLiteral(".damaged"));
    QVERIFY(!QFile::exists(orphan));
    QCOMPARE(readAll(opened.movedTo), bytes);
    QVERIFY(store.orphans().isEmpty());
    QVERIFY(RecoveryStore(m_folder->path()).orphans().isEmpty());
}

void tst_recovery::comparesOnlyLessons_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("same");

    QTest::newRow("all equal") << -1 << -1 << true;
    QTest::newRow("a subject cell differs") << Week::subjectCol(3) << 4 << false;
    QTest::newRow("a room cell differs") << Week::roomCol(7) << TimetableLayout::lastSlot << false;
    QTest::newRow("only a heading differs") << Week::subjectCol(1) << 0 << true;
    QTest::newRow("only a room heading differs") << Week::roomCol(2) << 0 << true;
    QTest::newRow("only a slot label differs") << 0 << 3 << true;
    QTest::newRow("only a slot time differs") << 1 << TimetableLayout::firstSlot << true;
}

void tst_recovery::comparesOnlyLessons()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, same);

    const Week loaded = weekWith(QStringLiteral("Физика"));
    Week saved = loaded;
    saved.setText(col, row, QStringLiteral("иначе"));
    const RecoveryCopy copy(QStringLiteral("/x"), QDateTime::currentDateTimeUtc(), saved);
    QCOMPARE(copy.sameLessons(loaded), same);

    const Week restored = copy.restoredOnto(loaded);
    QCOMPARE(restored.text(col, row), same ? loaded.text(col, row) : saved.text(col, row));
    QCOMPARE(copy.restoredOnto(restored).items(), restored.items());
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
        const Outcome outcome = keeper.onEdit(weekWith(QString::number(i)));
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
