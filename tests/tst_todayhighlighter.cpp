// Today at a glance in the timetable window: today's heading and the running slot's label cells
// marked at set times, moved by the one timer at the next boundary, and checked again when
// the window comes back or the times change.
#include "colours/SubjectPalette.h"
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
#include <cmath>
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

// CIE L*a*b* of an sRGB colour (D65).
struct Lab {
    double l, a, b;
};
Lab lab(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(colour.redF()), g = linear(colour.greenF()), b = linear(colour.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The colour difference CIEDE2000 (Sharma, Wu and Dalal's formulation).
double ciede2000(const Lab &p, const Lab &q)
{
    constexpr double pi = 3.14159265358979323846;
    const auto rad = [](double deg) { return deg * pi / 180; };
    const auto deg = [](double r) { return r * 180 / pi; };
    const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    const double g =
        0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = (c1 == 0) ? 0 : hue(p.b, a1), h2 = (c2 == 0) ? 0 : hue(q.b, a2);
    double dh = 0;
    if (c1 * c2 != 0)
        dh = std::abs(h2 - h1) <= 180 ? h2 - h1 : (h2 > h1 ? h2 - h1 - 360 : h2 - h1 + 360);
    const double dL = q.l - p.l, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
    const double lBar = (p.l + q.l) / 2, cpBar = (c1 + c2) / 2;
    double hBar = h1 + h2;
    if (c1 * c2 != 0)
        hBar = std::abs(h1 - h2) <= 180
                   ? (h1 + h2) / 2
                   : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos(rad(hBar - 30)) + 0.24 * std::cos(rad(2 * hBar)) +
                     0.32 * std::cos(rad(3 * hBar + 6)) - 0.20 * std::cos(rad(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double rC = 2 * std::sqrt(std::pow(cpBar, 7) / (std::pow(cpBar, 7) + std::pow(25, 7)));
    const double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sC = 1 + 0.045 * cpBar, sH = 1 + 0.015 * cpBar * t;
    const double rT = -std::sin(rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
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
    void differenceFormulaMatchesItsPublishedData_data();
    void differenceFormulaMatchesItsPublishedData();
    void markStandsApartFromEverySubjectColour();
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

void TodayHighlighterTest::differenceFormulaMatchesItsPublishedData_data()
{
    QTest::addColumn<double>("l1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("l2");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("b2");
    QTest::addColumn<double>("difference");
    // Pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's test data.
    QTest::newRow("pair 1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
    QTest::newRow("pair 7") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
    QTest::newRow("pair 17") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
    QTest::newRow("pair 25") << 60.2574 << -34.0099 << 36.2677 << 60.4626 << -34.1751 << 39.4387
                             << 1.2644;
}

void TodayHighlighterTest::differenceFormulaMatchesItsPublishedData()
{
    QFETCH(double, l1);
    QFETCH(double, a1);
    QFETCH(double, b1);
    QFETCH(double, l2);
    QFETCH(double, a2);
    QFETCH(double, b2);
    QFETCH(double, difference);
    QVERIFY(std::abs(ciede2000({l1, a1, b1}, {l2, a2, b2}) - difference) < 0.0001);
}

// Today's mark is never taken for a subject's tint: a CIEDE2000 difference of 20 and more from
// every one, with its text readable on it.
void TodayHighlighterTest::markStandsApartFromEverySubjectColour()
{
    const QColor mark = GridCellDelegate::todayBackground();
    for (const Rgb tint : SubjectPalette::colours()) {
        const QColor subject(tint.red(), tint.green(), tint.blue());
        const double difference = ciede2000(lab(mark), lab(subject));
        QVERIFY2(difference >= 20, qPrintable(QStringLiteral("%1 beside %2: %3")
                                                  .arg(mark.name(), subject.name())
                                                  .arg(difference)));
    }
    const auto rgb = [](const QColor &c) { return Rgb{quint32(c.rgb() & 0xffffff)}; };
    QVERIFY(SubjectPalette::contrast(rgb(GridCellDelegate::todayText()), rgb(mark)) >= 4.5);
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
