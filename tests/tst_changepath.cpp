// Every change of cell texts reaches its listeners as one report: the kind of change and each
// cell it replaced, with the old and the new text.
#include "support/BoxScript.h"
#include "support/EntryHands.h"
#include "support/ScratchFolder.h"

#include "group/GroupTimetable.h"
#include "timetable/CellChanges.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/WeekModel.h"
#include "timetable/frmzorvel.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(CellChange)
Q_DECLARE_METATYPE(ChangeKind)

// Found by QCOMPARE beside the type, for readable failures.
char *toString(const CellChange &change)
{
    return QTest::toString(QStringLiteral("(%1, %2) «%3» → «%4»")
                               .arg(change.col)
                               .arg(change.row)
                               .arg(change.oldText, change.newText));
}

namespace {

// A small week: two lessons on Monday, one on Wednesday without a room.
Week fixtureWeek()
{
    Week week = Week::newTimetable();
    week.setLesson(1, 1, Lesson(QStringLiteral("Физика - лекция"), QStringLiteral("101")));
    week.setLesson(1, 2, Lesson(QStringLiteral("Физика - практика"), QStringLiteral("101")));
    week.setLesson(3, 3, Lesson(QStringLiteral("Химия - практика"), QString()));
    return week;
}

CellChange change(int col, int row, const QString &oldText, const QString &newText)
{
    return CellChange{col, row, oldText, newText};
}

} // namespace

class ChangePathTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadIsReportedAsALoad_data();
    void loadIsReportedAsALoad();
    void clearReportsTheEmptiedCells();
    void lessonIsOneBatch_data();
    void lessonIsOneBatch();

private:
    void writeLesson(int col, int row, const QString &subject, const QString &type,
                     const QString &room, const QString &count);

    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_window;
    QList<CellChanges> m_reports;
};

void ChangePathTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    m_dir->seedFromSample();
    QVERIFY(
        TimetableFile::save(TimetableFile::fileName(), fixtureWeek(), TextEncoding::Cp1251).ok());
    m_boxes = std::make_unique<BoxScript>();
    m_window = std::make_unique<frmzorvel>();
    m_reports.clear();
    connect(m_window->group(), &GroupTimetable::changed, this,
            [this](const CellChanges &changes) { m_reports.append(changes); });
}

void ChangePathTest::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    m_dir.reset();
}

void ChangePathTest::writeLesson(int col, int row, const QString &subject, const QString &type,
                                 const QString &room, const QString &count)
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    EntryHands::writeLesson(m_window.get(), col, row, subject, type, room, count);
}

// The window loads before anyone can listen to it, so the load is shown on a week and a grid of
// their own: what the window's load gives them, seen from outside.
void ChangePathTest::loadIsReportedAsALoad_data()
{
    QTest::addColumn<bool>("overTheFixture"); // false: into an empty grid
    QTest::addColumn<int>("reportedCells");
    QTest::addColumn<CellChange>("firstCell");
    QTest::addColumn<CellChange>("lastCell");

    // The new timetable's 28 headings and labels and the fixture's 5 lesson cells.
    QTest::newRow("into an empty grid")
        << false << 33 << change(0, 0, QString(), QStringLiteral("№"))
        << change(15, 0, QString(), QStringLiteral("Ауд."));
    // Loading the new timetable over the fixture empties its lesson cells, nothing else.
    QTest::newRow("over another week")
        << true << 5 << change(2, 1, QStringLiteral("Физика - лекция"), QString())
        << change(6, 3, QStringLiteral("Химия - практика"), QString());
}

void ChangePathTest::loadIsReportedAsALoad()
{
    QFETCH(bool, overTheFixture);
    QFETCH(int, reportedCells);
    QFETCH(CellChange, firstCell);
    QFETCH(CellChange, lastCell);
    WeekModel week;
    FlexGrid grid(TimetableLayout::fixedRows, TimetableLayout::fixedCols);
    grid.setWeekModel(&week);
    if (overTheFixture)
        grid.setWeek(fixtureWeek(), ChangeKind::Load);
    QList<CellChanges> reports;
    connect(&week, &WeekModel::cellsChanged,
            [&reports](const CellChanges &changes) { reports.append(changes); });

    grid.setWeek(overTheFixture ? Week::newTimetable() : fixtureWeek(), ChangeKind::Load);

    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().kind, ChangeKind::Load);
    QCOMPARE(reports.first().cells.size(), reportedCells);
    QCOMPARE(reports.first().cells.first(), firstCell);
    QCOMPARE(reports.first().cells.last(), lastCell);
    QCOMPARE(grid.week(), overTheFixture ? Week::newTimetable() : fixtureWeek());
    // Written in file order, as a load reads: the last cell is current.
    QCOMPARE(grid.col(), TimetableLayout::cols - 1);
    QCOMPARE(grid.row(), TimetableLayout::lastSlot);

    // Loading what the grid already holds changes nothing and reports nothing.
    grid.setWeek(grid.week(), ChangeKind::Load);
    QCOMPARE(reports.size(), 1);
}

void ChangePathTest::clearReportsTheEmptiedCells()
{
    QCOMPARE(m_window->grid()->week(), fixtureWeek()); // the window's own load

    m_window->proclear();

    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().kind, ChangeKind::Clear);
    // Column after column; empty cells were not changed, so they are not reported.
    const QList<CellChange> expected = {
        change(2, 1, QStringLiteral("Физика - лекция"), QString()),
        change(2, 2, QStringLiteral("Физика - практика"), QString()),
        change(3, 1, QStringLiteral("101"), QString()),
        change(3, 2, QStringLiteral("101"), QString()),
        change(6, 3, QStringLiteral("Химия - практика"), QString()),
    };
    QCOMPARE(m_reports.first().cells, expected);
    // The report comes before the closing box, with the grid already cleared.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_window->grid()->week(), Week::newTimetable());
}

void ChangePathTest::lessonIsOneBatch_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QList<CellChange>>("expected"); // empty: no report at all

    const QString algebra = QStringLiteral("Алгебра - лекция");
    const QString room = QStringLiteral("205");
    QTest::newRow("four empty slots, one batch")
        << 4 << 3 << "Алгебра"
        << "лекция"
        << "205"
        << "4"
        << QList<CellChange>{change(4, 3, QString(), algebra), change(5, 3, QString(), room),
                             change(4, 4, QString(), algebra), change(5, 4, QString(), room),
                             change(4, 5, QString(), algebra), change(5, 5, QString(), room),
                             change(4, 6, QString(), algebra), change(5, 6, QString(), room)};
    QTest::newRow("over a lesson: the old texts")
        << 2 << 1 << "Алгебра"
        << "лекция"
        << "205"
        << "2"
        << QList<CellChange>{change(2, 1, QStringLiteral("Физика - лекция"), algebra),
                             change(3, 1, QStringLiteral("101"), room),
                             change(2, 2, QStringLiteral("Физика - практика"), algebra),
                             change(3, 2, QStringLiteral("101"), room)};
    QTest::newRow("same room: only the subject cell")
        << 2 << 2 << "Физика"
        << "лекция"
        << "101"
        << "1"
        << QList<CellChange>{change(2, 2, QStringLiteral("Физика - практика"),
                                    QStringLiteral("Физика - лекция"))};
    QTest::newRow("the same lesson again: nothing") << 2 << 1 << "Физика"
                                                    << "лекция"
                                                    << "101"
                                                    << "1" << QList<CellChange>{};
    QTest::newRow("a count of 0: nothing") << 6 << 3 << "Алгебра"
                                           << "лекция"
                                           << "205"
                                           << "0" << QList<CellChange>{};
}

void ChangePathTest::lessonIsOneBatch()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, subject);
    QFETCH(QString, type);
    QFETCH(QString, room);
    QFETCH(QString, count);
    QFETCH(QList<CellChange>, expected);

    writeLesson(col, row, subject, type, room, count);

    if (expected.isEmpty()) {
        QCOMPARE(m_reports.size(), 0);
        return;
    }
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().kind, ChangeKind::Lesson);
    QCOMPARE(m_reports.first().cells, expected);
}

QTEST_MAIN(ChangePathTest)
#include "tst_changepath.moc"
