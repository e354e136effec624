// The timetable grid and its file: load, save and clear on the real window, offscreen.
#include "BoxScript.h"
#include "ScratchFolder.h"

#include "shared/Cp1251.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/frmzorvel.h"

#include <QDir>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

namespace {

QByteArray cp1251(const QString &text)
{
    QByteArray out;
    Cp1251::encode(text, out);
    return out;
}

QByteArray fileOf(const QStringList &items)
{
    QByteArray bytes;
    for (const QString &item : items)
        bytes += cp1251(item) + "\r\n";
    return bytes;
}

QStringList numberedItems(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Ячейка %1").arg(i);
    return items;
}

QString cell(FlexGrid *grid, int col, int row)
{
    return grid->item(row, col)->text();
}

QStringList gridItems(FlexGrid *grid)
{
    QStringList items;
    for (int k = 0; k < TimetableLayout::cols; ++k)
        for (int j = 0; j < TimetableLayout::rows; ++j)
            items << cell(grid, k, j);
    return items;
}

} // namespace

class TimetableGridTest : public QObject {
    Q_OBJECT

private slots:
    void loadFillsGridColumnAfterColumn();
    void saveRewritesSampleByteForByte();
    void clearEmptiesSlotsOnlyAndKeepsFile();
    void fileOfMoreOrFewerItems_data();
    void fileOfMoreOrFewerItems();
    void missingFileStartsNewTimetable();
    void unreadableFileAsksBeforeReplacing();
    void failedSave_data();
    void failedSave();
    void characterCp1251LacksRefusesSave();
    void awkwardTextsSurviveSaveAndLoad();
    void utf8FileStaysUtf8();
    void wholeGridShowsWithoutScrollBars();
    void textTooWideShowsAsToolTip_data();
    void textTooWideShowsAsToolTip();
};

void TimetableGridTest::loadFillsGridColumnAfterColumn()
{
    ScratchFolder dir;
    const QStringList items = numberedItems(112);
    dir.write(QStringLiteral("file.txt"), fileOf(items));
    BoxScript boxes;
    frmzorvel w;
    FlexGrid *grid = w.grid();

    QCOMPARE(gridItems(grid), items);
    QCOMPARE(cell(grid, 1, 0), QStringLiteral("Ячейка 7"));    // line 8: column 1, row 0
    QCOMPARE(cell(grid, 15, 6), QStringLiteral("Ячейка 111")); // the last line
    QCOMPARE(grid->col(), 15);
    QCOMPARE(grid->row(), 6);
    QCOMPARE(grid->currentRow(), 6); // shown as the user's current cell
    QCOMPARE(grid->currentColumn(), 15);
    QCOMPARE(w.py, qint16(1));
    for (int k = 0; k < TimetableLayout::cols; ++k)
        for (int j = 0; j < TimetableLayout::rows; ++j)
            QCOMPARE(grid->item(j, k)->textAlignment(), int(Qt::AlignCenter));
    const int widths[] = {20, 73, 120, 27};
    for (int k = 0; k < TimetableLayout::cols; ++k)
        QCOMPARE(grid->columnWidth(k), widths[k < 2 ? k : 2 + (k % 2)]);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.count(), 0);
}

void TimetableGridTest::saveRewritesSampleByteForByte()
{
    ScratchFolder dir;
    dir.seedFromSample();
    const QByteArray before = dir.read(QStringLiteral("file.txt"));
    BoxScript boxes;
    frmzorvel w;
    w.grid()->setCol(4);
    w.grid()->setRow(2);

    w.prosave();

    QCOMPARE(dir.read(QStringLiteral("file.txt")), before);
    QCOMPARE(before.count("\r\n"), 112);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Сохранено"));
    QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
    QCOMPARE(boxes.last().buttons, int(Boxes::OkOnly));
    QCOMPARE(w.grid()->col(), 15);
    QCOMPARE(w.grid()->row(), 6);
}

void TimetableGridTest::clearEmptiesSlotsOnlyAndKeepsFile()
{
    ScratchFolder dir;
    dir.seedFromSample();
    const QByteArray saved = dir.read(QStringLiteral("file.txt"));
    BoxScript boxes;
    frmzorvel w;
    const QStringList loaded = gridItems(w.grid());

    w.proclear();
    QCOMPARE(boxes.last().text, QStringLiteral("Очищено"));
    QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
    QCOMPARE(dir.read(QStringLiteral("file.txt")), saved); // clearing writes nothing

    const QStringList cleared = gridItems(w.grid());
    for (int n = 0; n < TimetableLayout::cells; ++n) {
        const int k = TimetableLayout::colOfItem(n);
        const int j = TimetableLayout::rowOfItem(n);
        QCOMPARE(cleared.at(n), TimetableLayout::isFixed(k, j) ? loaded.at(n) : QString());
        QCOMPARE(w.grid()->item(j, k)->textAlignment(), int(Qt::AlignCenter));
    }

    w.prosave();
    const QList<QByteArray> lines = dir.read(QStringLiteral("file.txt")).split('\n');
    QCOMPARE(lines.size(), 113); // 112 lines and what follows the last line end
    int empty = 0;
    for (const QByteArray &line : lines.mid(0, 112))
        empty += line == "\r" ? 1 : 0;
    QCOMPARE(empty, 84);

    frmzorvel reloaded;
    QCOMPARE(gridItems(reloaded.grid()), cleared);
}

void TimetableGridTest::fileOfMoreOrFewerItems_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("reported");
    QTest::newRow("empty file") << 0 << true;
    QTest::newRow("one item") << 1 << true;
    QTest::newRow("50 items") << 50 << true;
    QTest::newRow("111 items") << 111 << true;
    QTest::newRow("112 items") << 112 << false;
    QTest::newRow("150 items") << 150 << false;
}

void TimetableGridTest::fileOfMoreOrFewerItems()
{
    QFETCH(int, count);
    QFETCH(bool, reported);
    ScratchFolder dir;
    const QStringList items = numberedItems(count);
    dir.write(QStringLiteral("file.txt"), fileOf(items));
    BoxScript boxes;
    frmzorvel w;

    const QStringList shown = gridItems(w.grid());
    for (int n = 0; n < TimetableLayout::cells; ++n)
        QCOMPARE(shown.at(n), n < count ? items.at(n) : QString());
    QTRY_COMPARE(boxes.count(), reported ? 1 : 0);
    if (reported) {
        QVERIFY2(boxes.last().text.contains(QStringLiteral(" %1 из 112").arg(count)),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
    }

    // Nothing is written until the user saves; the save gives exactly 112 lines.
    QCOMPARE(dir.read(QStringLiteral("file.txt")), fileOf(items));
    w.prosave();
    QCOMPARE(dir.read(QStringLiteral("file.txt")), fileOf(shown));
}

void TimetableGridTest::missingFileStartsNewTimetable()
{
    ScratchFolder dir;
    BoxScript boxes;
    frmzorvel w;

    QCOMPARE(gridItems(w.grid()), TimetableLayout::newTimetable());
    QCOMPARE(cell(w.grid(), 2, 0), QStringLiteral("Понедельник"));
    QCOMPARE(cell(w.grid(), 3, 0), QStringLiteral("Ауд."));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("не найден")));
    QVERIFY(boxes.last().text.contains(QDir::toNativeSeparators(dir.path())));
    QVERIFY(!dir.exists(QStringLiteral("file.txt")));

    w.prosave();
    QCOMPARE(boxes.last().text, QStringLiteral("Сохранено"));
    QCOMPARE(dir.read(QStringLiteral("file.txt")), fileOf(TimetableLayout::newTimetable()));
}

void TimetableGridTest::unreadableFileAsksBeforeReplacing()
{
    ScratchFolder dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("file.txt")));
    BoxScript boxes;
    frmzorvel w;
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("Не удалось прочитать")));
    QCOMPARE(gridItems(w.grid()), TimetableLayout::newTimetable());

    boxes.answer(Boxes::No);
    w.prosave();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().buttons, int(Boxes::YesNo));
    QVERIFY(QFileInfo(dir.file(QStringLiteral("file.txt"))).isDir());

    boxes.answer(Boxes::Yes);
    w.prosave(); // the folder still stands there: the save fails and says why
    QCOMPARE(boxes.count(), 4);
    QVERIFY(boxes.last().text.startsWith(QStringLiteral("Не удалось сохранить")));
    QVERIFY(QFileInfo(dir.file(QStringLiteral("file.txt"))).isDir());
}

void TimetableGridTest::failedSave_data()
{
    QTest::addColumn<bool>("removeFolder");
    QTest::newRow("a folder takes the file's place") << false;
    QTest::newRow("the working folder is removed") << true;
}

void TimetableGridTest::failedSave()
{
    QFETCH(bool, removeFolder);
    QTemporaryDir outer;
    const QString previous = QDir::currentPath();
    const QString work = outer.filePath(QStringLiteral("week"));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(QDir::setCurrent(work));
    {
        ScratchFolder::copySample(work);
        BoxScript boxes;
        frmzorvel w;
        const QStringList shown = gridItems(w.grid());
        if (removeFolder) {
            QVERIFY(QDir(work).removeRecursively());
        } else {
            QVERIFY(QFile::remove(QStringLiteral("file.txt")));
            QVERIFY(QDir().mkdir(QStringLiteral("file.txt")));
        }

        w.prosave();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith(QStringLiteral("Не удалось сохранить")),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
        QCOMPARE(gridItems(w.grid()), shown);
        QCOMPARE(QFileInfo(work).exists(), !removeFolder);
    }
    QVERIFY(QDir::setCurrent(previous));
}

void TimetableGridTest::characterCp1251LacksRefusesSave()
{
    ScratchFolder dir;
    dir.seedFromSample();
    const QByteArray before = dir.read(QStringLiteral("file.txt"));
    BoxScript boxes;
    frmzorvel w;
    w.grid()->applyChanges({CellEdit{6, 3, QStringLiteral("Café - лекция")}}, ChangeKind::Lesson);

    w.prosave();
    QCOMPARE(boxes.count(), 1);
    const QString text = boxes.last().text;
    QVERIFY2(text.contains(QStringLiteral("«é»")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Среда")), qPrintable(text)); // the cell's column pair
    QVERIFY(text != QStringLiteral("Сохранено"));
    QCOMPARE(dir.read(QStringLiteral("file.txt")), before);
}

void TimetableGridTest::awkwardTextsSurviveSaveAndLoad()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    const QStringList texts = {QStringLiteral(" - "),
                               QStringLiteral("Физика, оптика - лекция"),
                               QStringLiteral("\"Кавычки\" - семинар"),
                               QStringLiteral("  с пробелами  "),
                               QStringLiteral("две\r\nстроки"),
                               QStringLiteral("Ёлка ё №5")};
    {
        frmzorvel w;
        for (int i = 0; i < texts.size(); ++i)
            w.grid()->applyChanges({CellEdit{2 + 2 * i, 1 + i, texts.at(i)}}, ChangeKind::Lesson);
        w.prosave();
        QCOMPARE(boxes.last().text, QStringLiteral("Сохранено"));
    }
    frmzorvel reloaded;
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(cell(reloaded.grid(), 2 + 2 * i, 1 + i), texts.at(i));
    QCOMPARE(cell(reloaded.grid(), 15, 6), QString()); // nothing shifted
}

void TimetableGridTest::utf8FileStaysUtf8()
{
    ScratchFolder dir;
    QStringList items = numberedItems(112);
    items[16] = QStringLiteral("Café - лекция");
    QByteArray utf8;
    for (const QString &item : items)
        utf8 += item.toUtf8() + "\r\n";
    for (const QByteArray &start : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        dir.write(QStringLiteral("file.txt"), start + utf8);
        BoxScript boxes;
        frmzorvel w;
        QCOMPARE(cell(w.grid(), 2, 2), items.at(16));
        w.prosave();
        QCOMPARE(boxes.last().text, QStringLiteral("Сохранено"));
        QCOMPARE(dir.read(QStringLiteral("file.txt")), start + utf8);
    }
}

void TimetableGridTest::wholeGridShowsWithoutScrollBars()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FlexGrid *grid = w.grid();
    QCOMPARE(grid->geometry(), QRect(0, 80, 1129, 161));
    int height = 0;
    for (int j = 0; j < grid->rowCount(); ++j)
        height += grid->rowHeight(j);
    int width = 0;
    for (int k = 0; k < grid->columnCount(); ++k)
        width += grid->columnWidth(k);
    QVERIFY(height <= grid->viewport()->height());
    QVERIFY(width <= grid->viewport()->width());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    QCOMPARE(grid->indexAt(QPoint(width - 2, height - 2)), grid->model()->index(6, 15));
}

void TimetableGridTest::textTooWideShowsAsToolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    const QString wide = QStringLiteral("Математический анализ - практика");
    const QString huge(2 * 1024 * 1024, QLatin1Char('x'));
    QTest::newRow("fits") << QStringLiteral("Химия") << QString();
    QTest::newRow("too wide") << wide << QStringLiteral("<p>") + wide + QStringLiteral("</p>");
    QTest::newRow("megabytes, bounded")
        << huge << QStringLiteral("<p>") + huge.left(1000) + QChar(0x2026) + QStringLiteral("</p>");
    QTest::newRow("markup stays text")
        << QStringLiteral("<b>жирный</b> и очень, очень длинный текст")
        << QStringLiteral("<p>&lt;b&gt;жирный&lt;/b&gt; и очень, очень длинный текст</p>");
}

void TimetableGridTest::textTooWideShowsAsToolTip()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    FlexGrid *grid = w.grid();
    grid->item(2, 6)->setText(text);
    const QPoint at = grid->visualRect(grid->model()->index(2, 6)).center();
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    QToolTip::hideText();
    QVERIFY(!grid->grab().isNull()); // a huge text paints like any other
}

QTEST_MAIN(TimetableGridTest)
#include "tst_timetablegrid.moc"
