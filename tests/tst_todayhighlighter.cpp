// Today at a glance in the timetable window: today's heading and the running slot's label cells
// marked at set times, moved by the one timer at the next boundary, and checked again when
// the window comes back or the times change.
#include "colours/TodayHighlighter.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using Cells = QList<QPoint>; // (col, row)
Q_DECLARE_METATYPE(QEvent::Type)

namespace {

// 21 December 2026 is a Monday. The sample week's slots run 8:30-10:00, 10:10-11:40,
// 11:50-13:20, 13:30-15:00, 15:10-16:40, 16:50-18:20.
QDateTime at(int dayOfWeek, const QString &time)
{
    return QDateTime(QDate(2026, 12, 20 + dayOfWeek), QTime::fromString(time, Qt::ISODateWithMs));
}

// Heading cells of the days, label cells of the slots.
QPoint heading(int day)
{
    return QPoint(Week::subjectCol(day), 0);
}
Cells labels(int slot)
{
    return {QPoint(0, slot), QPoint(1, slot)};
}

Cells sorted(Cells cells)
{
    std::sort(cells.begin(), cells.end(), [](const QPoint &a, const QPoint &b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    return cells;
}

} // namespace

class TodayHighlighterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marksAtSetTimes_data();
    void marksAtSetTimes();
    void markMovesAtTheNextBoundary_data();
    void markMovesAtTheNextBoundary();
    void checkedAgainWhenTheWindowComesBack_data();
    void checkedAgainWhenTheWindowComesBack();

private:
    FlexGrid *grid() const { return m_window->grid(); }
    // The cells drawn as marked: the ones the grid holds the mark for, each painted in a
    // colour of its own while the other fixed cells keep the header colour.
    Cells markedCells() const;

    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_window;
    TodayHighlighter *m_today = nullptr;
    QDateTime m_now;
};

void TodayHighlighterTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    m_dir->seedFromSample();
    m_boxes = std::make_unique<BoxScript>();
    m_window = std::make_unique<frmzorvel>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_today = grid()->findChild<TodayHighlighter *>();
    QVERIFY(m_today);
}

void TodayHighlighterTest::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    m_dir.reset();
}

Cells TodayHighlighterTest::markedCells() const
{
    const QImage image = grid()->viewport()->grab().toImage();
    const QColor header = grid()->palette().color(QPalette::Button);
    Cells marked;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (!TimetableLayout::isFixed(col, row))
                continue;
            const QModelIndex index = grid()->model()->index(row, col);
            const QRect cell = grid()->visualRect(index);
            const QColor painted =
                image.pixelColor((cell.topLeft() + QPoint(4, 4)) * image.devicePixelRatio());
            const bool held = index.data(GridCellDelegate::TodayRole).toBool();
            if (held != (painted != header)) {
                QTest::qFail(qPrintable(QStringLiteral("(%1, %2) is painted %3")
                                            .arg(col)
                                            .arg(row)
                                            .arg(painted.name())),
                             __FILE__, __LINE__);
            }
            if (held)
                marked.append(QPoint(col, row));
        }
    }
    return marked;
}

void TodayHighlighterTest::marksAtSetTimes_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("timeTexts"); // false: the load of a week with the time texts empty
    QTest::addColumn<Cells>("marked");
    QTest::newRow("a weekday morning inside slot 1")
        << at(1, QStringLiteral("09:00")) << true << Cells{heading(1)} + labels(1);
    QTest::newRow("between slots") << at(3, QStringLiteral("11:45")) << true << Cells{heading(3)};
    QTest::newRow("before the first slot")
        << at(2, QStringLiteral("07:00")) << true << Cells{heading(2)};
    QTest::newRow("Sunday afternoon")
        << at(7, QStringLiteral("14:00")) << true << Cells{heading(7)} + labels(4);
    QTest::newRow("a week without time texts")
        << at(1, QStringLiteral("09:00")) << false << Cells{heading(1)};
}

void TodayHighlighterTest::marksAtSetTimes()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, timeTexts);
    QFETCH(Cells, marked);
    m_now = now;
    m_today->setClock([this] { return m_now; });
    if (!timeTexts) {
        QList<CellEdit> noTimes;
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
            noTimes.append(CellEdit{1, slot, QString()});
        grid()->applyChanges(noTimes, ChangeKind::Load);
    }
    QCOMPARE(sorted(markedCells()), sorted(marked));
}

void TodayHighlighterTest::markMovesAtTheNextBoundary_data()
{
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QDateTime>("after"); // the clock once the boundary has passed
    QTest::addColumn<Cells>("markedAfter");
    QTest::addColumn<QDateTime>("nextAfter");
    QTest::newRow("into slot 1") << at(1, QStringLiteral("08:29:59.800"))
                                 << at(1, QStringLiteral("08:30")) << Cells{heading(1)} + labels(1)
                                 << at(1, QStringLiteral("10:00"));
    QTest::newRow("out of slot 6")
        << at(5, QStringLiteral("18:19:59.800")) << at(5, QStringLiteral("18:20"))
        << Cells{heading(5)} << at(6, QStringLiteral("00:00"));
    QTest::newRow("over midnight into Monday")
        << at(7, QStringLiteral("23:59:59.800")) << at(8, QStringLiteral("00:00"))
        << Cells{heading(1)} << at(8, QStringLiteral("08:30"));
}

void TodayHighlighterTest::markMovesAtTheNextBoundary()
{
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, after);
    QFETCH(Cells, markedAfter);
    QFETCH(QDateTime, nextAfter);
    m_now = before;
    m_today->setClock([this] { return m_now; });
    QCOMPARE(m_today->nextCheck(), after);
    QVERIFY(sorted(m_today->marked()) != sorted(markedAfter));

    // Nothing but the timer looks at the clock from here on.
    m_now = after;
    QTRY_COMPARE(sorted(m_today->marked()), sorted(markedAfter));
    QCOMPARE(sorted(markedCells()), sorted(markedAfter));
    QCOMPARE(m_today->nextCheck(), nextAfter);
    // One single-shot timer, waiting for that boundary: nothing wakes the program before.
    const QList<QTimer *> timers = m_today->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.first()->isActive());
    QVERIFY(timers.first()->isSingleShot());
    QVERIFY(timers.first()->remainingTime() > after.msecsTo(nextAfter) - 1000);
}

void TodayHighlighterTest::checkedAgainWhenTheWindowComesBack_data()
{
    QTest::addColumn<QEvent::Type>("event");
    QTest::newRow("the window activated") << QEvent::WindowActivate;
    QTest::newRow("the pointer over the window") << QEvent::Enter;
}

void TodayHighlighterTest::checkedAgainWhenTheWindowComesBack()
{
    QFETCH(QEvent::Type, event);
    m_now = at(1, QStringLiteral("09:00"));
    m_today->setClock([this] { return m_now; });
    // The computer slept: the clock is a day on and the timer has not fired.
    m_now = at(2, QStringLiteral("12:00"));
    QCOMPARE(sorted(m_today->marked()), sorted(Cells{heading(1)} + labels(1)));
    QEvent comesBack(event);
    QCoreApplication::sendEvent(m_window.get(), &comesBack);
    QCOMPARE(sorted(markedCells()), sorted(Cells{heading(2)} + labels(3)));
}

QTEST_MAIN(TodayHighlighterTest)
#include "tst_todayhighlighter.moc"
