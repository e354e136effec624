// The timetable grid and its file: load, save and clear on the real window, offscreen.
#include "group/GroupTimetable.h"
#include "shared/Cp1251.h"
#include "support/BoxScript.h"
#include "support/PaintedChange.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/WeekModel.h"
#include "timetable/frmzorvel.h"

#include <QDir>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <memory>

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
    return grid->week().text(col, row);
}

QStringList gridItems(FlexGrid *grid)
{
    QStringList items;
    for (int k = 0; k < TimetableLayout::cols; ++k)
        for (int j = 0; j < TimetableLayout::rows; ++j)
            items << cell(grid, k, j);
    return items;
}

QList<int> gridAlignments(FlexGrid *grid)
{
    QList<int> alignments;
    for (int k = 0; k < TimetableLayout::cols; ++k)
        for (int j = 0; j < TimetableLayout::rows; ++j)
            alignments << grid->model()->index(j, k).data(Qt::TextAlignmentRole).toInt();
    return alignments;
}

} // namespace

class TimetableGridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadFillsGridColumnAfterColumn();
    void columnWidths_data();
    void columnWidths();
    void saveRewritesSampleByteForByte();
    void clearEmptiesSlotsOnlyAndKeepsFile();
    void fileOfMoreOrFewerItems_data();
    void fileOfMoreOrFewerItems();
    void missingFileStartsNewTimetable();
    void unreadableFileAsksBeforeReplacing();
    void failedSave_data();
    void failedSave();
    void characterCp1251LacksRefusesSave();
    void awkwardTextSurvivesSaveAndLoad_data();
    void awkwardTextSurvivesSaveAndLoad();
    void utf8FileStaysUtf8_data();
    void utf8FileStaysUtf8();
    void wholeGridShowsWithoutScrollBars();
    void textTooWideShowsAsToolTip_data();
    void textTooWideShowsAsToolTip();

private:
    // The window, made on what the scratch folder (or `folder`) holds at that moment.
    FlexGrid *open(const QString &folder = QString())
    {
        m_w = std::make_unique<frmzorvel>(folder.isEmpty() ? m_dir->path() : folder);
        return m_w->grid();
    }
    FlexGrid *openSample()
    {
        m_dir->seedFromSample();
        return open();
    }

    // Every test has a working folder of its own and its boxes answered by script; it writes
    // the files it needs and then opens the window.
    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_w;
};

void TimetableGridTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    m_boxes = std::make_unique<BoxScript>();
}

void TimetableGridTest::cleanup()
{
    m_w.reset();
    m_boxes.reset();
    m_dir.reset();
}

void TimetableGridTest::loadFillsGridColumnAfterColumn()
{
    const QStringList items = numberedItems(112);
    m_dir->write(QStringLiteral("file.txt"), fileOf(items));
    FlexGrid *grid = open();

    QCOMPARE(gridItems(grid), items);
    QCOMPARE(cell(grid, 1, 0), QStringLiteral("Ячейка 7"));    // line 8: column 1, row 0
    QCOMPARE(cell(grid, 15, 6), QStringLiteral("Ячейка 111")); // the last line
    QCOMPARE(grid->col(), 15);
    QCOMPARE(grid->row(), 6);
    QCOMPARE(grid->currentIndex().row(), 6); // shown as the user's current cell
    QCOMPARE(grid->currentIndex().column(), 15);
    QCOMPARE(m_w->py, qint16(1));
    QCOMPARE(gridAlignments(grid), QList<int>(112, int(Qt::AlignCenter)));
    QCoreApplication::processEvents();
    QCOMPARE(m_boxes->count(), 0);
}

void TimetableGridTest::columnWidths_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("width");
    QTest::newRow("№") << 0 << 20;
    QTest::newRow("Время") << 1 << 73;
    QTest::newRow("Понедельник") << 2 << 120;
    QTest::newRow("Понедельник, Ауд.") << 3 << 27;
    QTest::newRow("Вторник") << 4 << 120;
    QTest::newRow("Вторник, Ауд.") << 5 << 27;
    QTest::newRow("Среда") << 6 << 120;
    QTest::newRow("Среда, Ауд.") << 7 << 27;
    QTest::newRow("Четверг") << 8 << 120;
    QTest::newRow("Четверг, Ауд.") << 9 << 27;
    QTest::newRow("Пятница") << 10 << 120;
    QTest::newRow("Пятница, Ауд.") << 11 << 27;
    QTest::newRow("Суббота") << 12 << 120;
    QTest::newRow("Суббота, Ауд.") << 13 << 27;
    QTest::newRow("Воскресенье") << 14 << 120;
    QTest::newRow("Воскресенье, Ауд.") << 15 << 27;
}

void TimetableGridTest::columnWidths()
{
    QFETCH(int, col);
    QFETCH(int, width);
    QCOMPARE(openSample()->columnWidth(col), width);
}

void TimetableGridTest::saveRewritesSampleByteForByte()
{
    m_dir->seedFromSample();
    const QByteArray before = m_dir->read(QStringLiteral("file.txt"));
    FlexGrid *grid = open();
    grid->setCol(4);
    grid->setRow(2);

    m_w->prosave();

    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), before);
    QCOMPARE(before.count("\r\n"), 112);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("Сохранено"));
    QCOMPARE(m_boxes->last().title, QStringLiteral("Зорвел v 0.1"));
    QCOMPARE(m_boxes->last().buttons, int(Boxes::OkOnly));
    QCOMPARE(grid->col(), 15);
    QCOMPARE(grid->row(), 6);
}

void TimetableGridTest::clearEmptiesSlotsOnlyAndKeepsFile()
{
    m_dir->seedFromSample();
    const QByteArray saved = m_dir->read(QStringLiteral("file.txt"));
    FlexGrid *grid = open();
    QStringList expected = gridItems(grid);
    for (int n = 0; n < TimetableLayout::cells; ++n) {
        if (!TimetableLayout::isFixed(TimetableLayout::colOfItem(n), TimetableLayout::rowOfItem(n)))
            expected[n].clear();
    }

    m_w->proclear();
    QCOMPARE(m_boxes->last().text, QStringLiteral("Очищено"));
    QCOMPARE(m_boxes->last().title, QStringLiteral("Зорвел v 0.1"));
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), saved); // clearing writes nothing
    QCOMPARE(gridItems(grid), expected);
    QCOMPARE(gridAlignments(grid), QList<int>(112, int(Qt::AlignCenter)));

    m_w->prosave();
    const QList<QByteArray> lines = m_dir->read(QStringLiteral("file.txt")).split('\n');
    QCOMPARE(lines.size(), 113); // 112 lines and what follows the last line end
    QCOMPARE(lines.mid(0, 112).count("\r"), 84);

    frmzorvel reloaded;
    QCOMPARE(gridItems(reloaded.grid()), expected);
}

void TimetableGridTest::fileOfMoreOrFewerItems_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("report"); // a part of the load's box; empty: no box
    QTest::newRow("empty file") << 0 << QStringLiteral(" 0 из 112");
    QTest::newRow("one item") << 1 << QStringLiteral(" 1 из 112");
    QTest::newRow("50 items") << 50 << QStringLiteral(" 50 из 112");
    QTest::newRow("111 items") << 111 << QStringLiteral(" 111 из 112");
    QTest::newRow("112 items") << 112 << QString();
    QTest::newRow("150 items") << 150 << QStringLiteral(" 38 лишних строк после 112-й");
}

void TimetableGridTest::fileOfMoreOrFewerItems()
{
    QFETCH(int, count);
    QFETCH(QString, report);
    const bool reported = !report.isEmpty();
    const QStringList items = numberedItems(count);
    m_dir->write(QStringLiteral("file.txt"), fileOf(items));
    FlexGrid *grid = open();

    // The first 112 items in their cells, and empty cells after a short file's last item.
    QStringList expected = items.mid(0, 112);
    while (expected.size() < 112)
        expected << QString();
    const QStringList shown = gridItems(grid);
    QCOMPARE(shown, expected);
    QTRY_COMPARE(m_boxes->count(), reported ? 1 : 0);
    if (reported) {
        QVERIFY2(m_boxes->last().text.contains(report), qPrintable(m_boxes->last().text));
        QCOMPARE(m_boxes->last().title, QStringLiteral("Зорвел v 0.1"));
    }

    // Nothing is written until the user saves; the save gives exactly 112 lines.
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), fileOf(items));
    m_boxes->answer(Boxes::Yes); // "Сохранить и удалить лишние строки?", where asked
    m_w->prosave();
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), fileOf(shown));
}

void TimetableGridTest::missingFileStartsNewTimetable()
{
    FlexGrid *grid = open();

    QCOMPARE(gridItems(grid), TimetableLayout::newTimetable());
    QCOMPARE(cell(grid, 2, 0), QStringLiteral("Понедельник"));
    QCOMPARE(cell(grid, 3, 0), QStringLiteral("Ауд."));
    QTRY_COMPARE(m_boxes->count(), 1);
    QVERIFY(m_boxes->last().text.contains(QStringLiteral("не найден")));
    QVERIFY(m_boxes->last().text.contains(QDir::toNativeSeparators(m_dir->path())));
    QVERIFY(!m_dir->exists(QStringLiteral("file.txt")));

    m_w->prosave();
    QCOMPARE(m_boxes->last().text, QStringLiteral("Сохранено"));
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), fileOf(TimetableLayout::newTimetable()));
}

void TimetableGridTest::unreadableFileAsksBeforeReplacing()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("file.txt")));
    FlexGrid *grid = open();
    QTRY_COMPARE(m_boxes->count(), 1);
    QVERIFY(m_boxes->last().text.contains(QStringLiteral("Не удалось прочитать")));
    QCOMPARE(gridItems(grid), TimetableLayout::newTimetable());

    m_boxes->answer(Boxes::No);
    m_w->prosave();
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->last().buttons, int(Boxes::YesNo));
    QVERIFY(QFileInfo(m_dir->file(QStringLiteral("file.txt"))).isDir());

    m_boxes->answer(Boxes::Yes);
    m_w->prosave(); // the folder still stands there: the save fails and says why
    QCOMPARE(m_boxes->count(), 4);
    QVERIFY(m_boxes->last().text.startsWith(QStringLiteral("Не удалось сохранить")));
    QVERIFY(QFileInfo(m_dir->file(QStringLiteral("file.txt"))).isDir());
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
    // A group's folder inside the scratch folder, so that it can go away under the window.
    const QString work = m_dir->file(QStringLiteral("week"));
    QVERIFY(QDir().mkpath(work));
    ScratchFolder::copySample(work);
    FlexGrid *grid = open(work);
    const QStringList shown = gridItems(grid);
    if (removeFolder) {
        QVERIFY(QDir(work).removeRecursively());
    } else {
        QVERIFY(QFile::remove(work + QStringLiteral("/file.txt")));
        QVERIFY(QDir().mkdir(work + QStringLiteral("/file.txt")));
    }

    m_w->prosave();
    QCOMPARE(m_boxes->count(), 1);
    // A folder that is gone is named as the folder opened, and nothing is made in its place.
    const QString said = removeFolder
                             ? QStringLiteral("Папка «%1» не найдена: её переименовали, "
                                              "перенесли или удалили, пока она была открыта.")
                                   .arg(QDir::toNativeSeparators(work))
                             : QStringLiteral("Не удалось сохранить");
    QVERIFY2(m_boxes->last().text.startsWith(said), qPrintable(m_boxes->last().text));
    QVERIFY(m_boxes->last().text.endsWith(QStringLiteral("\nРасписание на диске не изменено.")));
    QCOMPARE(m_boxes->last().title, QStringLiteral("Зорвел v 0.1"));
    QCOMPARE(gridItems(grid), shown);
    QCOMPARE(QFileInfo(work).exists(), !removeFolder);
}

void TimetableGridTest::characterCp1251LacksRefusesSave()
{
    m_dir->seedFromSample();
    const QByteArray before = m_dir->read(QStringLiteral("file.txt"));
    FlexGrid *grid = open();
    grid->applyChanges({CellEdit{6, 3, QStringLiteral("Café - лекция")}}, ChangeKind::Lesson);

    m_w->prosave();
    QCOMPARE(m_boxes->count(), 1);
    const QString text = m_boxes->last().text;
    QVERIFY2(text.contains(QStringLiteral("«é»")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Среда")), qPrintable(text)); // the cell's column pair
    QVERIFY(text != QStringLiteral("Сохранено"));
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), before);
}

void TimetableGridTest::awkwardTextSurvivesSaveAndLoad_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("only the hyphen") << 2 << 1 << QStringLiteral(" - ");
    QTest::newRow("comma") << 4 << 2 << QStringLiteral("Физика, оптика - лекция");
    QTest::newRow("quotes") << 6 << 3 << QStringLiteral("\"Кавычки\" - семинар");
    QTest::newRow("blanks around") << 8 << 4 << QStringLiteral("  с пробелами  ");
    QTest::newRow("line break") << 10 << 5 << QStringLiteral("две\r\nстроки");
    QTest::newRow("Ё and №") << 12 << 6 << QStringLiteral("Ёлка ё №5");
}

void TimetableGridTest::awkwardTextSurvivesSaveAndLoad()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    FlexGrid *grid = openSample();
    grid->applyChanges({CellEdit{col, row, text}}, ChangeKind::Lesson);
    const QStringList shown = gridItems(grid);
    m_w->prosave();
    QCOMPARE(m_boxes->last().text, QStringLiteral("Сохранено"));
    m_w.reset();

    frmzorvel reloaded;
    QCOMPARE(cell(reloaded.grid(), col, row), text);
    QCOMPARE(gridItems(reloaded.grid()), shown); // nothing shifted
}

void TimetableGridTest::utf8FileStaysUtf8_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("without a mark") << QByteArray();
    QTest::newRow("with the byte order mark") << QByteArray("\xEF\xBB\xBF");
}

void TimetableGridTest::utf8FileStaysUtf8()
{
    QFETCH(QByteArray, start);
    QStringList items = numberedItems(112);
    items[16] = QStringLiteral("Café - лекция");
    QByteArray utf8;
    for (const QString &item : items)
        utf8 += item.toUtf8() + "\r\n";
    m_dir->write(QStringLiteral("file.txt"), start + utf8);
    FlexGrid *grid = open();
    QCOMPARE(cell(grid, 2, 2), items.at(16));
    m_w->prosave();
    QCOMPARE(m_boxes->last().text, QStringLiteral("Сохранено"));
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), start + utf8);
}

void TimetableGridTest::wholeGridShowsWithoutScrollBars()
{
    FlexGrid *grid = openSample();
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    QCOMPARE(grid->geometry(), QRect(0, 80, 1129, 161));
    int height = 0;
    for (int j = 0; j < grid->model()->rowCount(); ++j)
        height += grid->rowHeight(j);
    int width = 0;
    for (int k = 0; k < grid->model()->columnCount(); ++k)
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
    FlexGrid *grid = openSample();
    // The window's grid on a week of its own, which no tint follows: a lesson's text changes
    // its pair's tint, and only the text's own paint is looked at here.
    WeekModel alone;
    alone.setWeek(grid->week(), ChangeKind::Load);
    grid->setWeekModel(&alone);
    m_w->show();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    const QRect place = grid->visualRect(grid->model()->index(2, 6));

    // However long, the text shows in its own cell and nowhere else.
    grid->applyChanges({CellEdit{6, 2, QString()}}, ChangeKind::Delete);
    const QRegion painted = PaintedChange::of(grid->viewport(), [&] {
        grid->applyChanges({CellEdit{6, 2, text}}, ChangeKind::Paste);
    });
    QVERIFY(!painted.isEmpty());
    QVERIFY2(place.contains(painted.boundingRect()),
             qPrintable(QStringLiteral("painted %1 x %2 at %3, %4")
                            .arg(painted.boundingRect().width())
                            .arg(painted.boundingRect().height())
                            .arg(painted.boundingRect().x())
                            .arg(painted.boundingRect().y())));

    const QPoint at = place.center();
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    QToolTip::hideText();
    grid->setWeekModel(&m_w->group()->model());
}

QTEST_MAIN(TimetableGridTest)
#include "tst_timetablegrid.moc"
