// A timetable file edited by hand: a comma in a cell must not move the cells after it, and
// lines after the last cell are told of before a save cuts them.
#include "shared/Cp1251.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/frmzorvel.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int physicsCell = TimetableLayout::itemIndex(2, 3);
constexpr int roomCell = TimetableLayout::itemIndex(15, 6);
const QString physics = u"Физика, оптика - лекция"_s;

QByteArray cp1251(const QString &text)
{
    QByteArray bytes;
    Cp1251::encode(text, bytes);
    return bytes;
}

// A week with the given cells changed.
QStringList week(const QList<std::pair<int, QString>> &changes)
{
    QStringList cells = TimetableLayout::newTimetable();
    for (const auto &[index, text] : changes)
        cells[index] = text;
    return cells;
}

// The lines of a file, each ended by `end`, the last one by `last`.
QByteArray file(const QStringList &lines, const QString &end, const QString &last)
{
    QString text;
    for (int i = 0; i < lines.size(); ++i)
        text += lines.at(i) + (i + 1 < lines.size() ? end : last);
    return cp1251(text);
}

} // namespace

class tst_handmadefile : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void windowNamesTheCells_data();
    void windowNamesTheCells();
    void extraLinesToldAndAskedAbout_data();
    void extraLinesToldAndAskedAbout();
};

void tst_handmadefile::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("commaCells");
    QTest::addColumn<int>("itemsRead");

    const QString crlf = u"\r\n"_s;
    const QStringList one = week({{physicsCell, physics}});
    QTest::newRow("112 lines, a comma in one cell")
        << file(one, crlf, crlf) << one << QList<int>{physicsCell} << 112;

    const QStringList two = week({{physicsCell, physics}, {roomCell, u"101,102"_s}});
    QTest::newRow("112 lines, lone LF, no final line end")
        << file(two, u"\n"_s, QString()) << two << QList<int>{physicsCell, roomCell} << 112;
    QTest::newRow("112 lines, lone CR")
        << file(two, u"\r"_s, u"\r"_s) << two << QList<int>{physicsCell, roomCell} << 112;

    // Blanks before a line are skipped as by a read; a quoted line is its item.
    QStringList lines = week({{physicsCell, u"  "_s + physics}, {roomCell, u"\"101, 102\""_s}});
    QTest::newRow("112 lines, blanks before and a quoted comma")
        << file(lines, crlf, crlf) << week({{physicsCell, physics}, {roomCell, u"101, 102"_s}})
        << QList<int>{physicsCell} << 112;

    // A line break inside quotes makes up for the comma: 112 items, read as ever.
    lines = week(
        {{physicsCell, physics}, {roomCell - 1, u"\"Химия"_s}, {roomCell, u"лаборатория\""_s}});
    QStringList byRules = week({});
    for (int i = physicsCell + 1; i < roomCell; ++i)
        byRules[i] = lines.at(i - 1);
    byRules[physicsCell] = u"Физика"_s;
    byRules[physicsCell + 1] = u"оптика - лекция"_s;
    byRules[roomCell] = u"Химия\r\nлаборатория"_s;
    QTest::newRow("112 items by the rules")
        << file(lines, crlf, crlf) << byRules << QList<int>{} << 112;

    // One blank line more is one line more: the cells move, as they always did.
    QStringList shifted = one.mid(0, physicsCell);
    shifted << u"Физика"_s << u"оптика - лекция"_s
            << one.mid(physicsCell + 1, 111 - physicsCell - 1);
    QTest::newRow("113 lines") << file(one + QStringList{QString()}, crlf, crlf) << shifted
                               << QList<int>{} << 112;

    QStringList short111 = week({{TimetableLayout::cells - 1, QString()}});
    QTest::newRow("111 lines, no comma")
        << file(short111.mid(0, 111), crlf, crlf) << short111 << QList<int>{} << 111;
}

void tst_handmadefile::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QFETCH(QList<int>, commaCells);
    QFETCH(int, itemsRead);

    ScratchFolder folder;
    folder.write(u"file.txt"_s, bytes);
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(folder.file(u"file.txt"_s));
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));

    QVERIFY(loaded->found);
    QCOMPARE(loaded->week.items(), items);
    QCOMPARE(loaded->commaCells, commaCells);
    QCOMPARE(loaded->itemsRead, itemsRead);
}

void tst_handmadefile::windowNamesTheCells_data()
{
    QTest::addColumn<QList<std::pair<int, QString>>>("changes");
    QTest::addColumn<QString>("where");

    QTest::newRow("one cell") << QList<std::pair<int, QString>>{{physicsCell, physics}}
                              << u"в клетке: столбец 2, строка 3 («Понедельник», 3 пара)"_s;
    QTest::newRow("two cells")
        << QList<std::pair<int, QString>>{{physicsCell, physics}, {roomCell, u"101,102"_s}}
        << u"в клетках: столбец 2, строка 3 («Понедельник», 3 пара); столбец 15, строка 6 "
           "(«Воскресенье», 6 пара)"_s;
}

void tst_handmadefile::windowNamesTheCells()
{
    using Changes = QList<std::pair<int, QString>>;
    QFETCH(Changes, changes);
    QFETCH(QString, where);

    ScratchFolder folder;
    const QStringList cells = week(changes);
    folder.write(u"file.txt"_s, file(cells, u"\r\n"_s, u"\r\n"_s));
    BoxScript boxes;
    {
        frmzorvel w;
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, u"Зорвел v 0.1"_s);
        QCOMPARE(boxes.last().text,
                 u"В файле расписания «%1» запятая стоит %2.\n"
                 "Каждая строка файла прочитана как одна клетка."_s.arg(
                     QDir::toNativeSeparators(folder.file(u"file.txt"_s)), where));
        for (const auto &[index, text] : changes) {
            w.grid()->setCol(TimetableLayout::colOfItem(index));
            w.grid()->setRow(TimetableLayout::rowOfItem(index));
            QCOMPARE(w.grid()->text(), text);
        }
        w.prosave();
    }

    // Saved, the file reads back by the rules, cell for cell, and says nothing more.
    const Result<TimetableFile::Loaded> again = TimetableFile::load(folder.file(u"file.txt"_s));
    QVERIFY2(again.ok(), qPrintable(again.reason()));
    QCOMPARE(again->week.items(), cells);
    QCOMPARE(again->commaCells, QList<int>{});
}

void tst_handmadefile::extraLinesToldAndAskedAbout_data()
{
    QTest::addColumn<int>("answer"); // to "Сохранить и удалить лишние строки?"
    QTest::newRow("Нет saves nothing") << int(Boxes::No);
    QTest::newRow("Да saves the 112 cells") << int(Boxes::Yes);
}

// One line typed in by hand shifts every later cell, and the last one falls off the end: the
// load says so, and the first save asks before it cuts the line; the save after it asks no more.
void tst_handmadefile::extraLinesToldAndAskedAbout()
{
    QFETCH(int, answer);

    ScratchFolder folder;
    QStringList lines = week({{physicsCell, u"Физика - лекция"_s}});
    lines.insert(physicsCell, u"Химия - лекция"_s);
    const QByteArray bytes = file(lines, u"\r\n"_s, u"\r\n"_s);
    folder.write(u"file.txt"_s, bytes);
    BoxScript boxes;
    frmzorvel w;
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(
        boxes.last().text,
        u"Файл расписания «%1» содержит 1 лишнюю строку после 112-й: она не показана и при "
        "сохранении будет удалена."_s.arg(QDir::toNativeSeparators(folder.file(u"file.txt"_s))));

    boxes.clear();
    boxes.answer(answer);
    QCOMPARE(w.prosave(), answer == Boxes::Yes);
    QCOMPARE(boxes.calls().first().text, u"Сохранить и удалить лишние строки?"_s);
    QCOMPARE(boxes.calls().first().buttons, int(Boxes::YesNo));
    if (answer == Boxes::No) {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(folder.read(u"file.txt"_s), bytes);
        return;
    }
    QCOMPARE(boxes.last().text, u"Сохранено"_s);
    QCOMPARE(folder.read(u"file.txt"_s), file(lines.mid(0, 112), u"\r\n"_s, u"\r\n"_s));
    boxes.clear();
    QVERIFY(w.prosave());
    QCOMPARE(boxes.count(), 1);
}

QTEST_MAIN(tst_handmadefile)
#include "tst_handmadefile.moc"
