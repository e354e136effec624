#include "export/ExportFormat.h"

#include <QTest>

// The format an export file's name asks for.
class tst_exportformat : public QObject {
    Q_OBJECT

private slots:
    void formatOfName_data();
    void formatOfName();
};

void tst_exportformat::formatOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::newRow("pdf") << QStringLiteral("Расписание.pdf") << int(ExportFormat::Pdf);
    QTest::newRow("png") << QStringLiteral("week.png") << int(ExportFormat::Png);
    QTest::newRow("ics") << QStringLiteral("Расписание.ics") << int(ExportFormat::Ics);
    QTest::newRow("html") << QStringLiteral("index.html") << int(ExportFormat::Html);
    QTest::newRow("csv") << QStringLiteral("table.csv") << int(ExportFormat::Csv);
    QTest::newRow("xlsx") << QStringLiteral("Расписание.xlsx") << int(ExportFormat::Xlsx);
    QTest::newRow("capitals") << QStringLiteral("WEEK.CSV") << int(ExportFormat::Csv);
    QTest::newRow("mixed case") << QStringLiteral("week.Ics") << int(ExportFormat::Ics);
    QTest::newRow("with folders") << QStringLiteral("/tmp/группы/ИВТ-21/week.pdf")
                                  << int(ExportFormat::Pdf);
    QTest::newRow("the last extension counts")
        << QStringLiteral("week.pdf.csv") << int(ExportFormat::Csv);
    QTest::newRow("unknown extension") << QStringLiteral("week.txt") << int(ExportFormat::None);
    QTest::newRow("htm is not html") << QStringLiteral("week.htm") << int(ExportFormat::None);
    QTest::newRow("xls is not xlsx") << QStringLiteral("week.xls") << int(ExportFormat::None);
    QTest::newRow("no extension") << QStringLiteral("week") << int(ExportFormat::None);
    QTest::newRow("only a dot") << QStringLiteral("week.") << int(ExportFormat::None);
    QTest::newRow("an extension alone is no name")
        << QStringLiteral(".ics") << int(ExportFormat::None);
    QTest::newRow("a folder's extension")
        << QStringLiteral("week.ics/plan") << int(ExportFormat::None);
    QTest::newRow("empty") << QString() << int(ExportFormat::None);
}

void tst_exportformat::formatOfName()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QCOMPARE(int(ExportFormat::fromFileName(name)), format);
}

QTEST_GUILESS_MAIN(tst_exportformat)
#include "tst_exportformat.moc"
