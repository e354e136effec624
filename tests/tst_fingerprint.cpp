// The changed-on-disk check: what counts as another program's change to a file this program
// read or wrote, and what does not.
#include "shared/FileFingerprint.h"
#include "support/ScratchFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What happens to the file after its print was taken.
enum class Meanwhile {
    RewrittenSame,   // the same bytes written again
    OneByteSameTime, // one byte changed, size kept and the old time set back
    LastByteOfLarge, // the last byte of a large file changed
    Grown,           // a line added
    Removed,         // the file is gone
    FolderInstead,   // a folder stands in its place
};

// Older than the coarse-time window, in which a file's time is never trusted on its own.
constexpr qint64 longAgoSecs = 60;

QByteArray lines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\xCF\xF0\xE5\xE4\xEC\xE5\xF2 " + QByteArray::number(i) + "\r\n"; // "Предмет"
    return bytes;
}

QDateTime modified(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.fileTime(QFileDevice::FileModificationTime)
                                          : QDateTime();
}

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

Q_DECLARE_METATYPE(Meanwhile)

class tst_fingerprint : public QObject {
    Q_OBJECT

private slots:
    void changedOnDisk_data();
    void changedOnDisk();
    void trustsAnOldTimeAndSize();
    void ofNoFileEveryFileIsChanged();
};

void tst_fingerprint::changedOnDisk_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("changed");

    QTest::newRow("same bytes written again") << 100 << Meanwhile::RewrittenSame << false;
    // Taken just now, so the time alone proves nothing: the bytes are read and compared.
    QTest::newRow("one byte changed, same size and time")
        << 100 << Meanwhile::OneByteSameTime << true;
    QTest::newRow("last byte of a 3 MB file changed")
        << 200000 << Meanwhile::LastByteOfLarge << true;
    QTest::newRow("a line added") << 100 << Meanwhile::Grown << true;
    QTest::newRow("removed: no change to ask about") << 100 << Meanwhile::Removed << false;
    QTest::newRow("a folder in its place: the write speaks for itself")
        << 100 << Meanwhile::FolderInstead << false;
}

void tst_fingerprint::changedOnDisk()
{
    QFETCH(int, lineCount);
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, changed);

    ScratchFolder folder;
    const QString name = u"pr.txt"_s;
    const QString path = folder.file(name);
    const QByteArray bytes = lines(lineCount);
    folder.write(name, bytes);
    const FileFingerprint print = FileFingerprint::of(path, bytes);
    QVERIFY(print.isKnown());
    const QDateTime takenAt = modified(path);

    QByteArray other = bytes;
    switch (meanwhile) {
    case Meanwhile::RewrittenSame:
        folder.write(name, bytes);
        break;
    case Meanwhile::OneByteSameTime:
        other[0] = char(other[0] ^ 1);
        folder.write(name, other);
        QVERIFY(setModified(path, takenAt));
        QCOMPARE(modified(path), takenAt);
        break;
    case Meanwhile::LastByteOfLarge:
        other[other.size() - 3] = char(other[other.size() - 3] ^ 1);
        folder.write(name, other);
        break;
    case Meanwhile::Grown:
        folder.write(name, bytes + "\xC5\xF9\xB8\r\n");
        break;
    case Meanwhile::Removed:
        QVERIFY(QFile::remove(path));
        break;
    case Meanwhile::FolderInstead:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(folder.path()).mkdir(name));
        break;
    }
    QCOMPARE(print.changedOnDisk(path), changed);
}

void tst_fingerprint::trustsAnOldTimeAndSize()
{
    // A file last changed long before its print was taken is not read again while its size
    // and time stay: that is what keeps the check cheap. Any new time sends it to the bytes.
    ScratchFolder folder;
    const QString name = u"tip.txt"_s;
    const QString path = folder.file(name);
    const QByteArray bytes = lines(10);
    folder.write(name, bytes);
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-longAgoSecs);
    QVERIFY(setModified(path, longAgo));
    const FileFingerprint print = FileFingerprint::of(path, bytes);

    QByteArray other = bytes;
    other[1] = char(other[1] ^ 1);
    folder.write(name, other);
    QVERIFY(setModified(path, longAgo));
    QVERIFY(!print.changedOnDisk(path));

    QVERIFY(setModified(path, longAgo.addSecs(1)));
    QVERIFY(print.changedOnDisk(path));
    folder.write(name, bytes);
    QVERIFY(setModified(path, longAgo.addSecs(1)));
    QVERIFY(!print.changedOnDisk(path));
}

void tst_fingerprint::ofNoFileEveryFileIsChanged()
{
    ScratchFolder folder;
    const FileFingerprint none;
    QVERIFY(!none.isKnown());
    QVERIFY(!none.changedOnDisk(folder.file(u"aud.txt"_s)));
    folder.write(u"aud.txt"_s, QByteArray());
    QVERIFY(none.changedOnDisk(folder.file(u"aud.txt"_s)));
}

QTEST_MAIN(tst_fingerprint)
#include "tst_fingerprint.moc"
