// The grid as assistive technology reads it through Qt: each cell's and header's words, a
// current cell that is always there, and the cells announced after a change.
#include "folders/FolderSwitcher.h"
#include "group/GroupTimetable.h"
#include "support/SampleWindow.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridSpeech.h"
#include "timetable/SlotSpeech.h"
#include "timetable/TimetableFile.h"
#include "timetable/frmzorvel.h"
#include "week/WeekControls.h"
#include "week/WeekSwitch.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_gridspeech : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cellsAndHeadersReadTheirWords();
    void gridKeepsACurrentCell_data();
    void gridKeepsACurrentCell();
    void changedWordsAreAnnounced_data();
    void changedWordsAreAnnounced();
    void switchOfWeekChangesWhatTheCellSays();

private:
    std::unique_ptr<SampleWindow> m_sample;
};

namespace {

constexpr int tuesday = 4; // its subject column
constexpr int second = 2;  // slot

// The name of a header cell: Qt makes one afresh for whoever asks, and leaves it to them.
QString nameOf(const QList<QAccessibleInterface *> &headers)
{
    QString name;
    for (QAccessibleInterface *header : headers) {
        if (name.isNull())
            name = header->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return name;
}

QAccessibleTableInterface *tableOf(FlexGrid *grid)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
    return iface ? iface->tableInterface() : nullptr;
}

} // namespace

void tst_gridspeech::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void tst_gridspeech::cleanup()
{
    QAccessible::setActive(false);
    m_sample.reset();
}

void tst_gridspeech::cellsAndHeadersReadTheirWords()
{
    FlexGrid *grid = m_sample->window()->grid();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), u"Расписание"_s);
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), TimetableLayout::rows);
    QCOMPARE(table->columnCount(), TimetableLayout::cols);

    QAccessibleInterface *lesson = table->cellAt(second, tuesday);
    QCOMPARE(lesson->text(QAccessible::Name),
             u"Вторник, 2 пара, 10:10–11:40: Физика - лаб., аудитория 12а"_s);
    QCOMPARE(lesson->text(QAccessible::Description), QString());
    QCOMPARE(table->cellAt(second, tuesday + 1)->text(QAccessible::Name),
             u"Вторник, 2 пара, 10:10–11:40: аудитория 12а"_s);
    QCOMPARE(table->cellAt(4, tuesday)->text(QAccessible::Name),
             u"Вторник, 4 пара, 13:30–15:00: нет занятия"_s);
    QCOMPARE(table->cellAt(0, tuesday)->text(QAccessible::Name), u"Вторник"_s);
    QCOMPARE(table->cellAt(second, 1)->text(QAccessible::Name), u"10:10–11:40"_s);
    // What is shown stays the cell's text.
    QCOMPARE(grid->model()->index(second, tuesday).data().toString(), u"Физика - лаб."_s);

    QAccessibleTableCellInterface *inTable = lesson->tableCellInterface();
    QCOMPARE(nameOf(inTable->columnHeaderCells()), u"Вторник"_s);
    QCOMPARE(nameOf(inTable->rowHeaderCells()), u"2 пара, 10:10–11:40"_s);
    // Every cell reads its own words.
    const Week week = grid->week();
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row)
            QCOMPARE(table->cellAt(row, col)->text(QAccessible::Name),
                     SlotSpeech::of(week, col, row).name);
    }
}

void tst_gridspeech::gridKeepsACurrentCell_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a load") << u"load"_s;
    QTest::newRow("a clear") << u"clear"_s;
    QTest::newRow("a folder switch") << u"switch"_s;
    QTest::newRow("the current index cleared") << u"cleared"_s;
    QTest::newRow("the current index set to none") << u"none"_s;
    QTest::newRow("the view reset, as a model reset does") << u"reset"_s;
}

void tst_gridspeech::gridKeepsACurrentCell()
{
    QFETCH(QString, what);
    frmzorvel *window = m_sample->window();
    FlexGrid *grid = window->grid();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    grid->setCol(tuesday);
    grid->setRow(second);
    QPoint kept(tuesday, second);
    QTemporaryDir other;
    if (what == u"load") {
        QVERIFY(m_sample->start());
        grid = m_sample->window()->grid();
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        kept = QPoint(TimetableLayout::cols - 1, TimetableLayout::lastSlot);
    } else if (what == u"clear") {
        window->proclear();
        kept = QPoint(TimetableLayout::cols - 1, TimetableLayout::lastSlot);
    } else if (what == u"switch") {
        ScratchFolder::copySample(other.path());
        QVERIFY(window->folderSwitcher()->open(other.path()));
        kept = QPoint(TimetableLayout::cols - 1, TimetableLayout::lastSlot);
    } else if (what == u"cleared") {
        grid->selectionModel()->clearCurrentIndex();
    } else if (what == u"none") {
        grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        grid->reset();
    }

    QVERIFY(grid->currentIndex().isValid());
    QCOMPARE(QPoint(grid->currentIndex().column(), grid->currentIndex().row()), kept);
    QCOMPARE(QPoint(grid->col(), grid->row()), kept);
    // What a screen reader is told has the focus.
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(grid)->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->role(), QAccessible::Cell);
    QCOMPARE(focused->text(QAccessible::Name),
             SlotSpeech::of(grid->week(), kept.x(), kept.y()).name);
}

void tst_gridspeech::changedWordsAreAnnounced_data()
{
    QTest::addColumn<QList<CellEdit>>("edits");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QStringList>("words");

    const QString slot = u"Вторник, 2 пара, 10:10–11:40: "_s;
    QTest::newRow("a lesson: its two cells")
        << QList<CellEdit>{{tuesday, second, u"Химия - лекция"_s}, {tuesday + 1, second, u"205"_s}}
        << true
        << QStringList{u"4,2 "_s + slot + u"Химия - лекция, аудитория 205"_s,
                       u"5,2 "_s + slot + u"аудитория 205"_s};
    QTest::newRow("a room: both cells of its slot")
        << QList<CellEdit>{{tuesday + 1, second, u"205"_s}} << true
        << QStringList{u"4,2 "_s + slot + u"Физика - лаб., аудитория 205"_s,
                       u"5,2 "_s + slot + u"аудитория 205"_s};
    QTest::newRow("the same text again: nothing")
        << QList<CellEdit>{{tuesday, second, u"Физика - лаб."_s}} << true << QStringList();
    QTest::newRow("an emptied slot without a lesson: nothing")
        << QList<CellEdit>{{tuesday, 4, QString()}} << true << QStringList();
    QStringList column = {u"4,0 Вт"_s, u"5,0 Вт, Ауд."_s, u"4,- Вт"_s, u"5,- Вт, Ауд."_s};
    const Week week = TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
    Week renamed = week;
    renamed.setText(tuesday, 0, u"Вт"_s);
    for (int row = TimetableLayout::firstSlot; row <= TimetableLayout::lastSlot; ++row) {
        for (int col : {tuesday, tuesday + 1})
            column.append(u"%1,%2 "_s.arg(col).arg(row) + SlotSpeech::of(renamed, col, row).name);
    }
    QTest::newRow("a heading: its whole column pair")
        << QList<CellEdit>{{tuesday, 0, u"Вт"_s}} << true << column;
    QTest::newRow("a time: its whole row")
        << QList<CellEdit>{{1, 6, u"17:00-18:30"_s}} << true << [] {
               QStringList row = {u"1,6 17:00–18:30"_s, u"-,6 6 пара, 17:00–18:30"_s};
               static const QStringList days = {u"Понедельник"_s, u"Вторник"_s, u"Среда"_s,
                                                u"Четверг"_s,     u"Пятница"_s, u"Суббота"_s,
                                                u"Воскресенье"_s};
               for (int col = TimetableLayout::fixedCols; col < TimetableLayout::cols; ++col)
                   row.append(u"%1,6 %2, 6 пара, 17:00–18:30: нет занятия"_s.arg(col).arg(
                       days.at((col - TimetableLayout::fixedCols) / 2)));
               return row;
           }();
    QTest::newRow("nobody listening: nothing")
        << QList<CellEdit>{{tuesday, second, u"Химия - лекция"_s}} << false << QStringList();
}

void tst_gridspeech::changedWordsAreAnnounced()
{
    QFETCH(QList<CellEdit>, edits);
    QFETCH(bool, listening);
    QFETCH(QStringList, words);
    FlexGrid *grid = m_sample->window()->grid();
    auto *speech = grid->findChild<GridSpeech *>();
    QVERIFY(speech);
    QSignalSpy told(speech, &GridSpeech::announced);
    // What a screen reader coming up does: Qt tells the program it listens.
    QAccessible::setActive(listening);

    grid->applyChanges(edits, ChangeKind::Lesson);

    // "col,row name" for a cell, "col,- name" and "-,row name" for the headers, as read now.
    QAccessibleTableInterface *table = tableOf(grid);
    QStringList said;
    for (const QList<QVariant> &place : told) {
        const int col = place.at(0).toInt();
        const int row = place.at(1).toInt();
        QCOMPARE(place.at(2).toInt(), int(Qt::AccessibleTextRole)); // one week: no descriptions
        QAccessibleInterface *cell = table->cellAt(qMax(row, 0), qMax(col, 0));
        const QString name = row < 0   ? nameOf(cell->tableCellInterface()->columnHeaderCells())
                             : col < 0 ? nameOf(cell->tableCellInterface()->rowHeaderCells())
                                       : cell->text(QAccessible::Name);
        said.append((col < 0 ? u"-"_s : QString::number(col)) + u',' +
                    (row < 0 ? u"-"_s : QString::number(row)) + u' ' + name);
    }
    said.sort();
    words.sort();
    QCOMPARE(said, words);
}

void tst_gridspeech::switchOfWeekChangesWhatTheCellSays()
{
    frmzorvel *window = m_sample->window();
    FlexGrid *grid = window->grid();
    GroupTimetable *group = window->group();
    auto *speech = grid->findChild<GridSpeech *>();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QAccessible::setActive(true);
    group->setTwoWeeks(true);
    group->apply(
        GroupTimetable::secondWeek,
        {CellEdit{tuesday, second, u"Химия - лаб."_s}, CellEdit{tuesday + 1, second, u"305"_s}},
        ChangeKind::Lesson);
    grid->setCol(tuesday);
    grid->setRow(second);
    // The current cell's words as the grid gives them to Qt's accessibility. (Offscreen there
    // is no bridge to make Qt drop the cells it made before a week was switched; the AT-SPI
    // walk reads them through one.)
    const auto current = [grid] {
        const QModelIndex cell = grid->currentIndex();
        return cell.data(Qt::AccessibleTextRole).toString() + u" / "_s +
               cell.data(Qt::AccessibleDescriptionRole).toString();
    };
    const QString slot = u"Вторник, 2 пара, 10:10–11:40, "_s;
    const QString numerator = u"числитель: Физика - лаб., аудитория 12а"_s;
    const QString denominator = u"знаменатель: Химия - лаб., аудитория 305"_s;
    QCOMPARE(current(), slot + numerator + u" / "_s + denominator);

    QSignalSpy told(speech, &GridSpeech::announced);
    QTest::mouseClick(window->weekControls()->weekSwitch()->button(GroupTimetable::secondWeek),
                      Qt::LeftButton);
    QCOMPARE(group->shownWeek(), GroupTimetable::secondWeek);
    QCOMPARE(current(), slot + denominator + u" / "_s + numerator);
    const auto heard = [&told](int col, int row, int role) {
        return std::any_of(told.begin(), told.end(), [&](const QList<QVariant> &place) {
            return place == QList<QVariant>{col, row, role};
        });
    };
    QVERIFY(heard(tuesday, second, Qt::AccessibleTextRole));
    QVERIFY(heard(tuesday, second, Qt::AccessibleDescriptionRole));

    // An edit in the week not shown changes what the shown one says of it.
    told.clear();
    group->apply(GroupTimetable::firstWeek, {CellEdit{tuesday, second, u"Химия - лаб."_s}},
                 ChangeKind::Lesson);
    QCOMPARE(current(), slot + denominator + u" / числитель: Химия - лаб., аудитория 12а"_s);
    QVERIFY(heard(tuesday, second, Qt::AccessibleDescriptionRole));
    QVERIFY(!heard(tuesday, second, Qt::AccessibleTextRole));
}

QTEST_MAIN(tst_gridspeech)
#include "tst_gridspeech.moc"
