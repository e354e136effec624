// The one writer of every file: each step of a write that fails, and a really full disk.
#include "shared/AtomicFileWriter.h"
#include "shared/ItemFile.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QSaveFile>
#include <QTest>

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

QTEST_GUILESS_MAIN(AtomicWriteTest)
#include "tst_atomicwrite.moc"
