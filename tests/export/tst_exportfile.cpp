#include "export/ExportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// An export that cannot be written says why and leaves nothing behind, and no export takes the
// place of the group's own files. CI runs as root, so the failures are made with a folder in the
// way, not with permissions.
class tst_exportfile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesBytes();
    void blockedExportLeavesNothing_data();
    void blockedExportLeavesNothing();
    void groupFilesNeverReplaced_data();
    void groupFilesNeverReplaced();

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
    QVERIFY(ExportFile::write(path, bytes, m_dir->path()).ok());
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
    const Outcome outcome =
        ExportFile::write(path, QByteArrayLiteral("BEGIN:VCALENDAR\r\n"), m_dir->path());
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.reason().contains(why), qPrintable(outcome.reason()));
    QVERIFY2(outcome.reason().contains(QDir::toNativeSeparators(path)),
             qPrintable(outcome.reason()));
    QCOMPARE(entries(m_dir->path()), before);
    QVERIFY(entries(m_dir->filePath(QStringLiteral("Расписание.ics"))).isEmpty());
}

void tst_exportfile::groupFilesNeverReplaced_data()
{
    QTest::addColumn<QString>("target"); // relative to the group's folder
    QTest::addColumn<QString>("link");   // what `target` links to; empty: no link
    QTest::addColumn<QString>("own");    // the group file named in the refusal; empty: written

    QTest::newRow("file.txt itself") << "file.txt"
                                     << ""
                                     << "file.txt";
    QTest::newRow("a list") << "aud.txt"
                            << ""
                            << "aud.txt";
    QTest::newRow("the settings") << "zorvel.ini"
                                  << ""
                                  << "zorvel.ini";
    QTest::newRow("a link to file.txt") << "link.csv"
                                        << "file.txt"
                                        << "file.txt";
    QTest::newRow("a link by a path round about") << "sub/link.csv"
                                                  << "../sub/../pr.txt"
                                                  << "pr.txt";
    QTest::newRow("a link to a link to a list") << "link.html"
                                                << "tip-link"
                                                << "tip.txt";
    QTest::newRow("a link to the second week, not there yet") << "link.ics"
                                                              << "file2.txt"
                                                              << "file2.txt";
    QTest::newRow("another file of the folder") << "Расписание.csv"
                                                << ""
                                                << "";
    QTest::newRow("a link to a file elsewhere") << "link.csv"
                                                << "sub/elsewhere.csv"
                                                << "";
}

// Written over file.txt, an export would lose the timetable: such a write is refused, with the
// reason, and the file stays as it was.
void tst_exportfile::groupFilesNeverReplaced()
{
    QFETCH(QString, target);
    QFETCH(QString, link);
    QFETCH(QString, own);

    const QDir group(m_dir->path());
    QVERIFY(group.mkdir(QStringLiteral("sub")));
    for (const char *name : {"file.txt", "pr.txt", "tip.txt", "aud.txt", "zorvel.ini"}) {
        QFile file(group.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("own\r\n");
    }
    QVERIFY(QFile::link(QStringLiteral("tip.txt"), group.filePath(QStringLiteral("tip-link"))));
    if (!link.isEmpty())
        QVERIFY(QFile::link(link, group.filePath(target)));

    const Outcome outcome = ExportFile::write(group.filePath(target), "export", m_dir->path());
    QCOMPARE(outcome.ok(), own.isEmpty());
    for (const char *name : {"file.txt", "pr.txt", "tip.txt", "aud.txt", "zorvel.ini"}) {
        QFile file(group.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("own\r\n"));
    }
    QVERIFY(!QFileInfo::exists(group.filePath(QStringLiteral("file2.txt"))));
    if (own.isEmpty())
        return;
    const QString said = QDir::toNativeSeparators(group.filePath(own));
    QVERIFY2(outcome.reason().contains(QStringLiteral("экспорт не может его заменить")),
             qPrintable(outcome.reason()));
    QVERIFY2(outcome.reason().contains(QStringLiteral("«%1»").arg(said)),
             qPrintable(outcome.reason()));
}

QTEST_GUILESS_MAIN(tst_exportfile)
#include "tst_exportfile.moc"
