// The timetable file on its own: its layout of 112 items, reading, writing and its errors.
#include "shared/AtomicFileWriter.h"
#include "shared/FileEncoding.h"
#include "shared/FileReason.h"
#include "support/ScratchFolder.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

#include <QDir>
#include <QTest>

namespace {

using Layout = TimetableLayout;

// One line per item, the text naming its cell: "c3r2".
QByteArray namedCells(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "c" + QByteArray::number(Layout::colOfItem(i)) + "r" +
                 QByteArray::number(Layout::rowOfItem(i)) + "\r\n";
    return bytes;
}

QString cellName(int index)
{
    return QStringLiteral("c%1r%2").arg(Layout::colOfItem(index)).arg(Layout::rowOfItem(index));
}

} // namespace

class TimetableFileTest : public QObject {
    Q_OBJECT

private slots:
    void newTimetable_data();
    void newTimetable();
    void columnAfterColumn();
    void moreThan112();
    void fewerThan112_data();
    void fewerThan112();
    void missing();
    void folderInPlace();
    void loadReport_data();
    void loadReport();
    void extraLinesCounted_data();
    void extraLinesCounted();
    void save112Lines();
    void oldFileRewrittenByteForByte();
    void refusedSaveNamesCell();
    void describeCell_data();
    void describeCell();
    void colWidths_data();
    void colWidths();
};

void TimetableFileTest::newTimetable_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    QTest::newRow("number heading") << 0 << 0 << QStringLiteral("№");
    QTest::newRow("time heading") << 1 << 0 << QStringLiteral("Время");
    QTest::newRow("Monday") << 2 << 0 << QStringLiteral("Понедельник");
    QTest::newRow("Monday room") << 3 << 0 << QStringLiteral("Ауд.");
    QTest::newRow("Wednesday") << 6 << 0 << QStringLiteral("Среда");
    QTest::newRow("Sunday") << 14 << 0 << QStringLiteral("Воскресенье");
    QTest::newRow("Sunday room") << 15 << 0 << QStringLiteral("Ауд.");
    QTest::newRow("slot 1") << 0 << 1 << QStringLiteral("1");
    QTest::newRow("slot 6") << 0 << 6 << QStringLiteral("6");
    QTest::newRow("first time") << 1 << 1 << QStringLiteral("8:30-10:00");
    QTest::newRow("fourth time") << 1 << 4 << QStringLiteral("13:30-15:00");
    QTest::newRow("last time") << 1 << 6 << QStringLiteral("16:50-18:20");
}

void TimetableFileTest::newTimetable()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    const QStringList items = Layout::newTimetable();
    QCOMPARE(items.size(), Layout::cells);
    QCOMPARE(items.at(Layout::itemIndex(col, row)), text);
    for (int c = Layout::fixedCols; c < Layout::cols; ++c) {
        for (int r = Layout::firstSlot; r <= Layout::lastSlot; ++r)
            QVERIFY(items.at(Layout::itemIndex(c, r)).isEmpty());
    }
}

void TimetableFileTest::columnAfterColumn()
{
    ScratchFolder folder;
    folder.write(TimetableFile::fileName(), namedCells(Layout::cells));
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QVERIFY(loaded->found);
    QCOMPARE(loaded->itemsRead, 112);
    QCOMPARE(loaded->week.items().size(), 112);
    // Line 24 of the file is column 3, row 2.
    QCOMPARE(loaded->week.items().at(23), QStringLiteral("c3r2"));
    QCOMPARE(loaded->week.items().at(Layout::itemIndex(3, 2)), QStringLiteral("c3r2"));
    QCOMPARE(loaded->week.items().at(111), QStringLiteral("c15r6"));
}

void TimetableFileTest::moreThan112()
{
    ScratchFolder folder;
    folder.write(TimetableFile::fileName(), namedCells(112) + "extra\r\nmore,items\r\n");
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->itemsRead, 112);
    QCOMPARE(loaded->week.items().size(), 112);
    QCOMPARE(loaded->week.items().last(), QStringLiteral("c15r6"));

    QVERIFY(TimetableFile::save(TimetableFile::fileName(), loaded->week, loaded->encoding).ok());
    QCOMPARE(folder.read(TimetableFile::fileName()), namedCells(112));
}

void TimetableFileTest::fewerThan112_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("itemsRead");

    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("one line") << namedCells(1) << 1;
    QTest::newRow("half") << namedCells(56) << 56;
    QTest::newRow("one short") << namedCells(111) << 111;
    QTest::newRow("last line without CR LF") << namedCells(50).chopped(2) << 50;
}

void TimetableFileTest::fewerThan112()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, itemsRead);
    ScratchFolder folder;
    folder.write(TimetableFile::fileName(), bytes);
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QVERIFY(loaded->found);
    QCOMPARE(loaded->itemsRead, itemsRead);
    QCOMPARE(loaded->week.items().size(), 112);
    QStringList expected;
    for (int i = 0; i < 112; ++i)
        expected << (i < itemsRead ? cellName(i) : QString());
    QCOMPARE(loaded->week.items(), expected);
}

void TimetableFileTest::missing()
{
    ScratchFolder folder;
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QVERIFY(!loaded->found);
    QCOMPARE(loaded->itemsRead, 0);
    QCOMPARE(loaded->week.items(), Layout::newTimetable());
    QCOMPARE(loaded->encoding, TextEncoding::Cp1251);
    QVERIFY(!folder.exists(TimetableFile::fileName()));
}

void TimetableFileTest::folderInPlace()
{
    ScratchFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(TimetableFile::fileName()));
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY(!loaded.ok());
    QVERIFY2(loaded.reason().contains(FileReason::path(TimetableFile::fileName())),
             qPrintable(loaded.reason()));
    QVERIFY2(loaded.reason().contains(QStringLiteral("папка")), qPrintable(loaded.reason()));
}

void TimetableFileTest::loadReport_data()
{
    QTest::addColumn<QString>("place"); // "file", "folder" or "nothing" at file.txt
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("report"); // %1: the file's full name in «»

    QTest::newRow("missing") << "nothing" << QByteArray()
                             << QStringLiteral("Файл расписания %1 не найден.\n"
                                               "Начато новое расписание; файл будет создан при "
                                               "сохранении.");
    QTest::newRow("a folder in its place")
        << "folder" << QByteArray()
        << QStringLiteral("Не удалось прочитать файл %1: на его месте находится папка.\n"
                          "Начато новое расписание.");
    QTest::newRow("empty") << "file" << QByteArray()
                           << QStringLiteral("Файл расписания %1 неполный: прочитано строк 0 "
                                             "из 112.\nНедостающие ячейки оставлены пустыми.");
    QTest::newRow("one line short")
        << "file" << namedCells(111)
        << QStringLiteral("Файл расписания %1 неполный: прочитано строк 111 из 112.\n"
                          "Недостающие ячейки оставлены пустыми.");
    QTest::newRow("whole") << "file" << namedCells(112) << QString();
    const QString extra =
        QStringLiteral("Файл расписания %1 содержит %2 после 112-й: %3 и при сохранении %4.");
    const QString one =
        extra.arg(QStringLiteral("%1"), QStringLiteral("1 лишнюю строку"),
                  QStringLiteral("она не показана"), QStringLiteral("будет удалена"));
    const auto many = [&extra](const char *count) {
        return extra.arg(QStringLiteral("%1"), QString::fromUtf8(count),
                         QStringLiteral("они не показаны"), QStringLiteral("будут удалены"));
    };
    QTest::newRow("one line more") << "file" << namedCells(112) + "extra\r\n" << one;
    QTest::newRow("an empty line more") << "file" << namedCells(112) + "\r\n" << one;
    QTest::newRow("a last line without its end") << "file" << namedCells(112) + "extra" << one;
    QTest::newRow("three lines more, lone LF and CR") << "file" << namedCells(112) + "a\nb\rc\r\n"
                                                      << many("3 лишние строки");
    QTest::newRow("eleven lines more")
        << "file" << namedCells(112) + namedCells(11) << many("11 лишних строк");
    QTest::newRow("twenty-one lines more")
        << "file" << namedCells(112) + namedCells(21)
        << extra.arg(QStringLiteral("%1"), QStringLiteral("21 лишнюю строку"),
                     QStringLiteral("она не показана"), QStringLiteral("будет удалена"));
    QTest::newRow("twenty-two lines more")
        << "file" << namedCells(112) + namedCells(22) << many("22 лишние строки");
    QTest::newRow("a line inserted by hand") << "file"
                                             << "inserted\r\n" + namedCells(112) << one;
}

void TimetableFileTest::loadReport()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, report);
    ScratchFolder folder;
    if (place == QStringLiteral("file"))
        folder.write(TimetableFile::fileName(), bytes);
    else if (place == QStringLiteral("folder"))
        QVERIFY(QDir(folder.path()).mkdir(TimetableFile::fileName()));
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    const QString expected =
        report.isEmpty() ? QString() : report.arg(FileReason::path(TimetableFile::fileName()));
    QCOMPARE(loaded.ok() ? loaded->report() : TimetableFile::unreadReport(loaded.reason()),
             expected);
}

// A file far longer than its cells is read up to them and its other lines only counted;
// a quoted item that runs over line ends is still read whole.
void TimetableFileTest::extraLinesCounted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("extraLines");
    QTest::addColumn<QString>("lastCell");

    QByteArray lines;
    for (int i = 0; i < 100000; ++i)
        lines += "line " + QByteArray::number(i) + "\r\n";
    QTest::newRow("a hundred thousand lines more")
        << namedCells(112) + lines << qsizetype(100000) << cellName(111);
    QByteArray quoted = "\"" + QByteArray(300, '\n') + "\"\r\n" + namedCells(112).mid(6);
    QTest::newRow("a quoted item of 300 lines") << quoted << qsizetype(0) << cellName(111);
    QTest::newRow("the same, and two lines more") << quoted + "a\r\nb\r\n"
                                                  << qsizetype(2) << cellName(111);
    QTest::newRow("the last cell quoted over a line end")
        << namedCells(111) + "\"a\r\nb\"\r\n"
        << qsizetype(0) << QStringLiteral("a\r\nb");
    QTest::newRow("a comma in a line of 113")
        << "a,b\r\n" + namedCells(112) << qsizetype(2) << cellName(109);
}

void TimetableFileTest::extraLinesCounted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, extraLines);
    QFETCH(QString, lastCell);
    ScratchFolder folder;
    folder.write(TimetableFile::fileName(), bytes);
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->itemsRead, 112);
    QCOMPARE(loaded->extraLines, extraLines);
    QCOMPARE(loaded->week.items().last(), lastCell);
    QCOMPARE(TimetableFile::fromBytes(bytes).extraLines, extraLines);
}

void TimetableFileTest::save112Lines()
{
    ScratchFolder folder;
    QStringList items = Layout::newTimetable();
    items[Layout::itemIndex(2, 3)] = QStringLiteral("Физика - лекция");
    items[Layout::itemIndex(3, 3)] = QStringLiteral("101");
    items[Layout::itemIndex(4, 1)] = QStringLiteral(" - ");
    QVERIFY(TimetableFile::save(TimetableFile::fileName(), Week(items), TextEncoding::Cp1251).ok());

    const QByteArray bytes = folder.read(TimetableFile::fileName());
    QVERIFY(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = bytes.chopped(2).split('\n');
    QCOMPARE(lines.size(), 112);
    for (const QByteArray &line : lines.mid(0, 111))
        QVERIFY(line.endsWith('\r'));
    QCOMPARE(lines.at(0), QByteArray("\xB9\r")); // №
    QCOMPARE(lines.at(14),
             QByteArray("\xCF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA\r")); // Понедельник
    QCOMPARE(lines.at(Layout::itemIndex(3, 3)), QByteArray("101\r"));
    QCOMPARE(lines.at(Layout::itemIndex(4, 1)), QByteArray("\" - \"\r"));

    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->itemsRead, 112);
    QCOMPARE(loaded->week.items(), items);
}

void TimetableFileTest::oldFileRewrittenByteForByte()
{
    // The stored format: CP1251, one plain line per cell.
    QStringList items = Layout::newTimetable();
    items[Layout::itemIndex(2, 1)] = QStringLiteral("Математика - практика");
    items[Layout::itemIndex(3, 1)] = QStringLiteral("214");
    items[Layout::itemIndex(6, 2)] = QStringLiteral("Физика - лекция ");
    QByteArray bytes;
    for (const QString &item : items) {
        QByteArray line;
        QVERIFY(FileEncoding::encode(item, TextEncoding::Cp1251, line));
        bytes += line + "\r\n";
    }

    ScratchFolder folder;
    folder.write(TimetableFile::fileName(), bytes);
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(TimetableFile::fileName());
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->encoding, TextEncoding::Cp1251);
    QCOMPARE(loaded->week.items(), items);
    folder.write(TimetableFile::fileName(), QByteArray());
    QVERIFY(TimetableFile::save(TimetableFile::fileName(), loaded->week, loaded->encoding).ok());
    QCOMPARE(folder.read(TimetableFile::fileName()), bytes);
}

void TimetableFileTest::refusedSaveNamesCell()
{
    ScratchFolder folder;
    folder.write(TimetableFile::fileName(), namedCells(112));
    QStringList items = Layout::newTimetable();
    items[Layout::itemIndex(4, 5)] = QStringLiteral("Caf\u00e9");
    const Outcome saved =
        TimetableFile::save(TimetableFile::fileName(), Week(items), TextEncoding::Cp1251);
    QVERIFY(!saved.ok());
    QVERIFY2(saved.reason().contains(QStringLiteral("столбец 4, строка 5 («Вторник», 5 пара)")),
             qPrintable(saved.reason()));
    QCOMPARE(folder.read(TimetableFile::fileName()), namedCells(112));
}

void TimetableFileTest::describeCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("header"); // over the pair's subject column
    QTest::addColumn<QString>("text");

    QTest::newRow("subject cell") << 2 << 2 << QString()
                                  << QStringLiteral("столбец 2, строка 2 («Понедельник», 2 пара)");
    QTest::newRow("room cell") << 3 << 2 << QString()
                               << QStringLiteral("столбец 3, строка 2 («Понедельник», 2 пара)");
    QTest::newRow("last cell") << 15 << 6 << QString()
                               << QStringLiteral("столбец 15, строка 6 («Воскресенье», 6 пара)");
    QTest::newRow("header cell") << 4 << 0 << QString() << QStringLiteral("столбец 4, строка 0");
    QTest::newRow("label cell") << 1 << 3 << QString() << QStringLiteral("столбец 1, строка 3");
    QTest::newRow("own header") << 9 << 1 << QStringLiteral("Группа %1")
                                << QStringLiteral("столбец 9, строка 1 («Группа %1», 1 пара)");
    QTest::newRow("empty header") << 8 << 4 << QStringLiteral("")
                                  << QStringLiteral("столбец 8, строка 4 («», 4 пара)");
    QTest::newRow("long header cut") << 10 << 1 << QString(50, u'Ж')
                                     << QStringLiteral("столбец 10, строка 1 («") +
                                            QString(40, u'Ж') + QStringLiteral("…», 1 пара)");
    QTest::newRow("header line break cut")
        << 10 << 1 << QStringLiteral("Пн\r\nвторая")
        << QStringLiteral("столбец 10, строка 1 («Пн…», 1 пара)");
}

void TimetableFileTest::describeCell()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, header);
    QFETCH(QString, text);
    QStringList items = Layout::newTimetable();
    if (!header.isNull())
        items[Layout::itemIndex(col - col % 2, 0)] = header;
    QCOMPARE(Layout::describeCell(items, Layout::itemIndex(col, row)), text);
}

void TimetableFileTest::colWidths_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("twips");
    QTest::newRow("№") << 0 << 300;
    QTest::newRow("Время") << 1 << 1100;
    QTest::newRow("Понедельник") << 2 << 1800;
    QTest::newRow("Понедельник, Ауд.") << 3 << 400;
    QTest::newRow("Вторник") << 4 << 1800;
    QTest::newRow("Вторник, Ауд.") << 5 << 400;
    QTest::newRow("Среда") << 6 << 1800;
    QTest::newRow("Среда, Ауд.") << 7 << 400;
    QTest::newRow("Четверг") << 8 << 1800;
    QTest::newRow("Четверг, Ауд.") << 9 << 400;
    QTest::newRow("Пятница") << 10 << 1800;
    QTest::newRow("Пятница, Ауд.") << 11 << 400;
    QTest::newRow("Суббота") << 12 << 1800;
    QTest::newRow("Суббота, Ауд.") << 13 << 400;
    QTest::newRow("Воскресенье") << 14 << 1800;
    QTest::newRow("Воскресенье, Ауд.") << 15 << 400;
}

void TimetableFileTest::colWidths()
{
    QFETCH(int, col);
    QFETCH(int, twips);
    QCOMPARE(Layout::colWidthTwips(col), twips);
}

QTEST_GUILESS_MAIN(TimetableFileTest)
#include "tst_timetablefile.moc"
