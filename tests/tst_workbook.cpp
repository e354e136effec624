// The workbook's failures come back with their reasons, down to a full disk, and its sheets get
// names a workbook accepts. What it holds is read by openpyxl (tests/python/check_xlsx.py).
#include "export/WorkbookWriter.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"
#include "timetable/TimetableFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString title = QStringLiteral("ИВТ-21");

QList<WorkbookWriter::Sheet> sampleSheets()
{
    return {{QStringLiteral("Неделя"),
             TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week}};
}

QString shown(const QString &path)
{
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path));
}

} // namespace

class WorkbookTest : public QObject {
    Q_OBJECT

private slots:
    void sampleIsAWorkbook();
    void noSheetsIsNoWorkbook();
    void anyTitleMakesAWorkbook_data();
    void anyTitleMakesAWorkbook();
    void failureSaysWhereAndWhy_data();
    void failureSaysWhereAndWhy();
    void fullDiskForTheScratchSaysSo();
    void fullDiskForTheFileKeepsNothing();
    void sheetNameFitsATab_data();
    void sheetNameFitsATab();
};

void WorkbookTest::sampleIsAWorkbook()
{
    // A temporary folder of the test's own: other programs put their scratch folders into the
    // system's at the same time.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    WorkbookWriter::Options options;
    options.scratchFolder = temporary.path();
    const Result<QByteArray> result = WorkbookWriter::write(sampleSheets(), title, options);
    QVERIFY2(result.ok(), qPrintable(result.reason()));
    QVERIFY(result->startsWith("PK\x03\x04")); // a zip container, as every .xlsx
    // The scratch folder goes with the call.
    const QStringList left = QDir(temporary.path())
                                 .entryList({QStringLiteral("zorvel-xlsx-*")}, QDir::AllEntries);
    QCOMPARE(left, QStringList());
}

void WorkbookTest::noSheetsIsNoWorkbook()
{
    const Result<QByteArray> result = WorkbookWriter::write({}, title);
    QVERIFY(!result.ok());
    QCOMPARE(result.reason(),
             QStringLiteral("Не удалось составить книгу Excel: в ней нет ни одной недели."));
}

void WorkbookTest::anyTitleMakesAWorkbook_data()
{
    // The page header holds 255 characters at most, an ampersand there taking two.
    QTest::addColumn<QString>("title");
    QTest::newRow("ampersands") << QStringLiteral("ИВТ-21 & ИВТ-22 &P &&");
    QTest::newRow("longer than a header") << QString(300, u'ж');
    QTest::newRow("ampersands past the limit") << QString(200, u'&');
    QTest::newRow("a line break") << QStringLiteral("ИВТ-21\nвесна");
    QTest::newRow("a two-part character at the cut")
        << QString(252, u'ж') + QString::fromUcs4(U"\U0001F4DA\U0001F4DA");
}

void WorkbookTest::anyTitleMakesAWorkbook()
{
    QFETCH(QString, title);
    const Result<QByteArray> result = WorkbookWriter::write(sampleSheets(), title);
    QVERIFY2(result.ok(), qPrintable(result.reason()));
}

void WorkbookTest::failureSaysWhereAndWhy_data()
{
    QTest::addColumn<QString>("target");  // within the scratch folder
    QTest::addColumn<QString>("scratch"); // the workbook's own scratch folder; empty: the system's
    QTest::addColumn<QString>("reason");  // with <target>, <scratch> and <file.txt> for paths
    QTest::newRow("a folder where the file should be")
        << QStringLiteral("week.xlsx") << QString()
        << QStringLiteral("Не удалось сохранить файл <target>: на его месте находится папка.");
    QTest::newRow("a path under a regular file")
        << QStringLiteral("file.txt/week.xlsx") << QString()
        << QStringLiteral("Не удалось сохранить файл <target>: <file.txt> — это файл, а не папка.");
    QTest::newRow("no scratch folder")
        << QStringLiteral("new.xlsx") << QStringLiteral("gone")
        << QStringLiteral(
               "Не удалось сохранить файл <target>: не удалось составить книгу Excel — нет "
               "временной папки <scratch>.");
}

void WorkbookTest::failureSaysWhereAndWhy()
{
    QFETCH(QString, target);
    QFETCH(QString, scratch);
    QFETCH(QString, reason);
    ScratchFolder folder;
    folder.seedFromSample();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("week.xlsx")));
    WorkbookWriter::Options options;
    if (!scratch.isEmpty())
        options.scratchFolder = folder.file(scratch);

    const Outcome outcome =
        WorkbookWriter::save(folder.file(target), sampleSheets(), title, options);

    QVERIFY(!outcome.ok());
    reason.replace(QStringLiteral("<target>"), shown(folder.file(target)))
        .replace(QStringLiteral("<scratch>"), shown(options.scratchFolder))
        .replace(QStringLiteral("<file.txt>"), shown(folder.file(QStringLiteral("file.txt"))));
    QCOMPARE(outcome.reason(), reason);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("new.xlsx"))));
}

void WorkbookTest::fullDiskForTheScratchSaysSo()
{
    FullDisk disk;
    REQUIRE_FULL_DISK(disk);
    ScratchFolder folder;
    WorkbookWriter::Options options;
    options.scratchFolder = disk.path();

    const Result<QByteArray> result = WorkbookWriter::write(sampleSheets(), title, options);
    QVERIFY(!result.ok());
    QCOMPARE(result.reason(),
             QStringLiteral("Не удалось составить книгу Excel: не удалось записать её "
                            "во временную папку %1 — на диске нет места.")
                 .arg(shown(disk.path())));
    QCOMPARE(disk.strayFiles(), QStringList());

    const Outcome saved = WorkbookWriter::save(folder.file(QStringLiteral("week.xlsx")),
                                               sampleSheets(), title, options);
    QVERIFY(!saved.ok());
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("week.xlsx"))));
    QCOMPARE(disk.strayFiles(), QStringList());
}

void WorkbookTest::fullDiskForTheFileKeepsNothing()
{
    FullDisk disk;
    REQUIRE_FULL_DISK(disk);
    const QString path = disk.file(QStringLiteral("week.xlsx"));

    const Outcome outcome = WorkbookWriter::save(path, sampleSheets(), title);

    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.reason(),
             QStringLiteral("Не удалось сохранить файл %1: на диске нет места.").arg(shown(path)));
    QCOMPARE(disk.strayFiles(), QStringList());
}

void WorkbookTest::sheetNameFitsATab_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tab");
    QTest::newRow("a plain name stays")
        << QStringLiteral("Числитель") << QStringLiteral("Числитель");
    QTest::newRow("characters a tab refuses become _")
        << QStringLiteral("1/2 [а]: б*в?\\") << QStringLiteral("1_2 _а__ б_в__");
    QTest::newRow("longer than 31 is cut") << QStringLiteral("Расписание группы ИВТ-21, весна 2027")
                                           << QStringLiteral("Расписание группы ИВТ-21, весна");
    QTest::newRow("apostrophes at the ends go")
        << QStringLiteral("'неделя'") << QStringLiteral("неделя");
    QTest::newRow("nothing left is a numbered sheet")
        << QStringLiteral(" '' ") << QStringLiteral("Лист 3");
}

void WorkbookTest::sheetNameFitsATab()
{
    QFETCH(QString, name);
    QFETCH(QString, tab);
    QCOMPARE(WorkbookWriter::sheetName(name, 2), tab);
    QVERIFY(WorkbookWriter::sheetName(name, 2).size() <= 31);
}

QTEST_GUILESS_MAIN(WorkbookTest)
#include "tst_workbook.moc"
