// The one writer of every file: each step of a write that fails, and a really full disk.
#include "shared/AtomicFileWriter.h"
#include "shared/FileReason.h"
#include "shared/ItemFile.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QSaveFile>
#include <QTest>

#include <cerrno>

namespace {

enum class Step { Chunk, ShortChunk, Flush, Commit };

// Fails at one step of the write, the way a device does: the step reports the failure, and
// what came before it was really written to the temporary file.
class FailingWriter : public AtomicFileWriter {
public:
    explicit FailingWriter(Step step)
        : m_step(step)
    {
    }

protected:
    qint64 writeChunk(QIODevice &device, const char *data, qint64 size) override
    {
        if (m_step == Step::Chunk) {
            device.write(data, size / 2);
            return -1;
        }
        if (m_step == Step::ShortChunk) {
            // Claims the whole chunk but wrote half of it: only the size check can tell.
            device.write(data, size / 2);
            return size;
        }
        return device.write(data, size);
    }
    bool flush(QFileDevice &device) override
    {
        return m_step == Step::Flush ? false : AtomicFileWriter::flush(device);
    }
    bool commit(QSaveFile &file) override
    {
        if (m_step != Step::Commit)
            return AtomicFileWriter::commit(file);
        file.cancelWriting();
        return file.commit();
    }

private:
    Step m_step;
};

// Its first chunk is written but leaves an error number behind, as a call that went well may;
// the next one fails without an error number of its own.
class StaleErrorWriter : public AtomicFileWriter {
protected:
    qint64 writeChunk(QIODevice &device, const char *data, qint64 size) override
    {
        if (m_calls++ > 0)
            return -1;
        const qint64 written = device.write(data, size);
        errno = ENOSPC;
        return written;
    }

private:
    int m_calls = 0;
};

QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

} // namespace

Q_DECLARE_METATYPE(Step)

class AtomicWriteTest : public QObject {
    Q_OBJECT

private slots:
    void failedStepKeepsOldFile_data();
    void failedStepKeepsOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void staleErrorNumberIsNotTaken();
    void systemErrorsInOurWords_data();
    void systemErrorsInOurWords();
};

void AtomicWriteTest::failedStepKeepsOldFile_data()
{
    QTest::addColumn<Step>("step");
    QTest::newRow("a chunk fails half-way") << Step::Chunk;
    QTest::newRow("a chunk is written short") << Step::ShortChunk;
    QTest::newRow("the flush fails") << Step::Flush;
    QTest::newRow("the commit fails") << Step::Commit;
}

void AtomicWriteTest::failedStepKeepsOldFile()
{
    QFETCH(Step, step);
    ScratchFolder folder;
    const QByteArray old("\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n");
    folder.write(QStringLiteral("pr.txt"), old);

    FailingWriter writer(step);
    const Outcome outcome =
        writer.replace(folder.file(QStringLiteral("pr.txt")), QByteArray(3 << 20, 'x'));

    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.reason().startsWith(QStringLiteral("Не удалось сохранить файл «")),
             qPrintable(outcome.reason()));
    QVERIFY2(
        outcome.reason().contains(QDir::toNativeSeparators(folder.file(QStringLiteral("pr.txt")))),
        qPrintable(outcome.reason()));
    QCOMPARE(folder.read(QStringLiteral("pr.txt")), old);
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("pr.txt")});
}

void AtomicWriteTest::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("the timetable, a few KiB") << QStringLiteral("file.txt") << 3000;
    QTest::newRow("a list, a few bytes") << QStringLiteral("pr.txt") << 20;
    QTest::newRow("a large file") << QStringLiteral("file.txt") << (2 << 20);
}

void AtomicWriteTest::fullDiskKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    FullDisk disk;
    REQUIRE_FULL_DISK(disk);
    QFile before(disk.file(name));
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    AtomicFileWriter writer;
    const Outcome outcome = writer.replace(disk.file(name), QByteArray(size, 'x'));

    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.reason(), QStringLiteral("Не удалось сохранить файл «%1»: на диске нет места.")
                                   .arg(QDir::toNativeSeparators(disk.file(name))));
    QFile after(disk.file(name));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    QCOMPARE(disk.strayFiles(), QStringList());
}

// A step that fails without an error number of its own is not told as the full disk an earlier
// call left behind.
void AtomicWriteTest::staleErrorNumberIsNotTaken()
{
    ScratchFolder folder;
    StaleErrorWriter writer;
    errno = ENOSPC; // and one left before the write
    const Outcome outcome =
        writer.replace(folder.file(QStringLiteral("pr.txt")), QByteArray(3 << 20, 'x'));

    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.reason().contains(QStringLiteral("ошибка записи на диск")),
             qPrintable(outcome.reason()));
    QVERIFY2(!outcome.reason().contains(QStringLiteral("нет места")), qPrintable(outcome.reason()));
}

void AtomicWriteTest::systemErrorsInOurWords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk") << ENOSPC << QStringLiteral("на диске нет места");
    QTest::newRow("a quota used up") << EDQUOT << QStringLiteral("на диске нет места");
    QTest::newRow("a disk mounted read-only")
        << EROFS
        << QStringLiteral("файл нельзя изменить — диск, на котором он лежит, открыт только для "
                          "чтения");
    QTest::newRow("not allowed") << EPERM
                                 << QStringLiteral(
                                        "ошибка записи: система не разрешает это действие");
    QTest::newRow("no rights") << EACCES << QStringLiteral("ошибка записи: нет прав на запись");
    QTest::newRow("another error: the system's words")
        << EIO << QStringLiteral("ошибка записи (the system's words)");
    QTest::newRow("no error number: the system's words")
        << 0 << QStringLiteral("ошибка записи (the system's words)");
}

void AtomicWriteTest::systemErrorsInOurWords()
{
    QFETCH(int, code);
    QFETCH(QString, reason);
    QCOMPARE(FileReason::systemReason(QStringLiteral("ошибка записи"), code,
                                      QStringLiteral("the system's words")),
             reason);
}

QTEST_GUILESS_MAIN(AtomicWriteTest)
#include "tst_atomicwrite.moc"
