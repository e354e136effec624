// A save keeps who may read and change the file, and says in Russian why it could not save.
#include "support/MountedFolder.h"
#include "support/ScratchFolder.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString name = u"file.txt"_s;

// What a working folder is made into before the save.
enum class Setup {
    DeletedFolder,
    ReadOnlyTmpfs,
    ReadOnlyTmpfsNoFile,
    ReadOnlyBind,
    ImmutableFile,
};

QStringList lessonWeek()
{
    QStringList cells = TimetableLayout::newTimetable();
    cells[TimetableLayout::itemIndex(2, 1)] = u"Химия - лекция"_s;
    return cells;
}

QString shown(const QString &path)
{
    return u"«%1»"_s.arg(QDir::toNativeSeparators(path));
}

// Makes the current folder the working folder while it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString &path)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    QString m_previous;
};

} // namespace

Q_DECLARE_METATYPE(Setup)

class tst_filemodes : public QObject {
    Q_OBJECT

private slots:
    void saveKeepsModeAndOwners_data();
    void saveKeepsModeAndOwners();
    void reasonsSayWhatHappened_data();
    void reasonsSayWhatHappened();
};

void tst_filemodes::saveKeepsModeAndOwners_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("otherOwner"); // the file belongs to another user and group

    QTest::newRow("read-only for all") << 0444u << false;
    QTest::newRow("shared with the group, no one else") << 0660u << false;
    QTest::newRow("another owner and group") << 0640u << true;
}

void tst_filemodes::saveKeepsModeAndOwners()
{
    QFETCH(uint, mode);
    QFETCH(bool, otherOwner);

    if (::geteuid() != 0)
        QSKIP("only root may save a read-only file or one of another owner");
    ScratchFolder folder;
    folder.seedFromSample();
    const QByteArray path = QFile::encodeName(folder.file(name));
    const uid_t uid = otherOwner ? 1000 : ::geteuid();
    const gid_t gid = 100; // a group that is not root's
    QCOMPARE(::chown(path.constData(), uid, gid), 0);
    QCOMPARE(::chmod(path.constData(), mode), 0);
    const QByteArray before = folder.read(name);

    const Outcome saved = TimetableFile::save(name, Week(lessonWeek()), TextEncoding::Cp1251);

    QVERIFY2(saved.ok(), qPrintable(saved.reason()));
    QVERIFY(folder.read(name) != before);
    struct stat after {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(uint(after.st_mode & 07777), mode);
    QCOMPARE(after.st_uid, uid);
    QCOMPARE(after.st_gid, gid);
}

void tst_filemodes::reasonsSayWhatHappened_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("why"); // after "Не удалось сохранить файл «…»: "

    QTest::newRow("group's folder deleted") << Setup::DeletedFolder << u"папка %2 не существует"_s;
    const QString readOnly = u"файл нельзя изменить — диск, на котором он лежит, открыт только "
                             "для чтения"_s;
    QTest::newRow("read-only tmpfs") << Setup::ReadOnlyTmpfs << readOnly;
    QTest::newRow("read-only tmpfs, a new file") << Setup::ReadOnlyTmpfsNoFile << readOnly;
    QTest::newRow("read-only bind mount") << Setup::ReadOnlyBind << readOnly;
    QTest::newRow("immutable file")
        << Setup::ImmutableFile << u"файл нельзя изменить — он защищён от изменений"_s;
}

void tst_filemodes::reasonsSayWhatHappened()
{
    QFETCH(Setup, setup);
    QFETCH(QString, why);

    if (setup == Setup::DeletedFolder) {
        QTemporaryDir parent;
        const QString gone = parent.filePath(u"Расписание"_s);
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(QDir().rmdir(gone));

        const Outcome saved =
            TimetableFile::save(gone + u"/"_s + name, Week(lessonWeek()), TextEncoding::Cp1251);

        QVERIFY(!saved.ok());
        QCOMPARE(saved.reason(),
                 u"Не удалось сохранить файл %1: "_s.arg(shown(gone + u"/"_s + name)) +
                     why.arg(shown(gone)) + u"."_s);
        QVERIFY(!QFileInfo::exists(gone));
        return;
    }

    MountedFolder folder;
    switch (setup) {
    case Setup::ReadOnlyTmpfs:
        folder.remountReadOnly();
        break;
    case Setup::ReadOnlyTmpfsNoFile:
        QFile::remove(folder.file(name));
        folder.remountReadOnly();
        break;
    case Setup::ReadOnlyBind:
        folder.bindReadOnly();
        break;
    case Setup::ImmutableFile:
        folder.makeImmutable(name);
        break;
    case Setup::DeletedFolder:
        break;
    }
    REQUIRE_MOUNTED(folder);
    WorkingFolder working(folder.path());
    QFile old(folder.file(name));
    const bool existed = old.open(QIODevice::ReadOnly);
    const QByteArray before = old.readAll();
    old.close();
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const Outcome saved = TimetableFile::save(name, Week(lessonWeek()), TextEncoding::Cp1251);

    QVERIFY(!saved.ok());
    QCOMPARE(saved.reason(),
             u"Не удалось сохранить файл %1: %2."_s.arg(shown(folder.file(name)), why));
    QCOMPARE(old.open(QIODevice::ReadOnly), existed);
    QCOMPARE(old.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
}

QTEST_MAIN(tst_filemodes)
#include "tst_filemodes.moc"
