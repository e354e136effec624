#include "export/ExportFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// An export that cannot be written says why and leaves nothing behind. CI runs as root, so the
// failures are made with a folder in the way, not with permissions.
class tst_exportfile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesBytes();
    void blockedExportLeavesNothing_data();
    void blockedExportLeavesNothing();

private:
    QStringList entries(const QString &folder) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_exportfile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_exportfile::cleanup()
{
    m_dir.reset();
}

QStringList tst_exportfile::entries(const QString &folder) const
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

void tst_exportfile::writesBytes()
{
    const QString path = m_dir->filePath(QStringLiteral("Расписание.csv"));
    const QByteArray bytes("\xEF\xBB\xBF\xE2\x84\x96\r\n");
    QVERIFY(ExportFile::write(path, bytes).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void tst_exportfile::blockedExportLeavesNothing_data()
{
    QTest::addColumn<QString>("target"); // relative to the scratch folder
    QTest::addColumn<QString>("why");
    QTest::newRow("a folder where the file should be")
        << QStringLiteral("Расписание.ics") << QStringLiteral("на его месте находится папка");
    QTest::newRow("a path under a regular file")
        << QStringLiteral("file.txt/Расписание.ics") << QStringLiteral("это файл, а не папка");
}

void tst_exportfile::blockedExportLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, why);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Расписание.ics")));
    QFile regular(m_dir->filePath(QStringLiteral("file.txt")));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QStringList before = entries(m_dir->path());

    const QString path = m_dir->filePath(target);
    const Outcome outcome = ExportFile::write(path, QByteArrayLiteral("BEGIN:VCALENDAR\r\n"));
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.reason().contains(why), qPrintable(outcome.reason()));
    QVERIFY2(outcome.reason().contains(QDir::toNativeSeparators(path)),
             qPrintable(outcome.reason()));
    QCOMPARE(entries(m_dir->path()), before);
    QVERIFY(entries(m_dir->filePath(QStringLiteral("Расписание.ics"))).isEmpty());
}

QTEST_GUILESS_MAIN(tst_exportfile)
#include "tst_exportfile.moc"
