// Today's day and the slot running now, and when that changes next.
#include "timetable/TimetableLayout.h"
#include "timetable/TodayMark.h"
#include "timetable/Week.h"

#include <QTest>

class TodayMarkTest : public QObject {
    Q_OBJECT

private slots:
    void markAtSetTimes_data();
    void markAtSetTimes();
};

namespace {

// 21 December 2026 is a Monday.
QDateTime at(int dayOfWeek, const QString &time)
{
    return QDateTime(QDate(2026, 12, 20 + dayOfWeek), QTime::fromString(time, Qt::ISODateWithMs));
}

Week weekWithTimes(const QStringList &times)
{
    Week week = Week::newTimetable();
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
        week.setText(1, slot, times.value(slot - TimetableLayout::firstSlot));
    return week;
}

} // namespace

void TodayMarkTest::markAtSetTimes_data()
{
    QTest::addColumn<QStringList>("times"); // the time texts of slots 1 to 6
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QDateTime>("nextChange");

    const QStringList usual = {QStringLiteral("8:30-10:00"),  QStringLiteral("10:10-11:40"),
                               QStringLiteral("11:50-13:20"), QStringLiteral("13:30-15:00"),
                               QStringLiteral("15:10-16:40"), QStringLiteral("16:50-18:20")};
    const int none = TodayMark::noSlot;
    QTest::newRow("a weekday morning inside slot 1")
        << usual << at(1, QStringLiteral("09:00")) << 1 << 1 << at(1, QStringLiteral("10:00"));
    QTest::newRow("a slot runs from its start")
        << usual << at(1, QStringLiteral("08:30")) << 1 << 1 << at(1, QStringLiteral("10:00"));
    QTest::newRow("up to just before its end") << usual << at(4, QStringLiteral("09:59:59.999"))
                                               << 4 << 1 << at(4, QStringLiteral("10:00"));
    QTest::newRow("and not at its end")
        << usual << at(1, QStringLiteral("10:00")) << 1 << none << at(1, QStringLiteral("10:10"));
    QTest::newRow("between slots")
        << usual << at(3, QStringLiteral("11:45")) << 3 << none << at(3, QStringLiteral("11:50"));
    QTest::newRow("before the first slot")
        << usual << at(2, QStringLiteral("07:00")) << 2 << none << at(2, QStringLiteral("08:30"));
    QTest::newRow("after the last slot: until midnight")
        << usual << at(5, QStringLiteral("19:00")) << 5 << none << at(6, QStringLiteral("00:00"));
    QTest::newRow("Sunday is the seventh pair")
        << usual << at(7, QStringLiteral("14:00")) << 7 << 4 << at(7, QStringLiteral("15:00"));
    QTest::newRow("Sunday night turns into Monday")
        << usual << at(7, QStringLiteral("23:59:59")) << 7 << none
        << QDateTime(QDate(2026, 12, 28), QTime(0, 0));
    QTest::newRow("a week without time texts") << QStringList() << at(4, QStringLiteral("09:00"))
                                               << 4 << none << at(5, QStringLiteral("00:00"));
    QTest::newRow("times in words mark nothing")
        << QStringList{QStringLiteral("первая"), QStringLiteral("вторая")}
        << at(1, QStringLiteral("09:00")) << 1 << none << at(2, QStringLiteral("00:00"));
    QTest::newRow("a slot without a time is passed over")
        << QStringList{QStringLiteral("08.30 – 10.05"), QStringLiteral("обед"),
                       QStringLiteral("10:15 - 11:50")}
        << at(1, QStringLiteral("10:10")) << 1 << none << at(1, QStringLiteral("10:15"));
    QTest::newRow("slots out of order")
        << QStringList{QStringLiteral("14:00-15:00"), QStringLiteral("09:00-10:00")}
        << at(1, QStringLiteral("09:30")) << 1 << 2 << at(1, QStringLiteral("10:00"));
    QTest::newRow("overlapping slots: the first one counts")
        << QStringList{QStringLiteral("08:00-10:00"), QStringLiteral("09:00-11:00")}
        << at(1, QStringLiteral("09:30")) << 1 << 1 << at(1, QStringLiteral("10:00"));
}

void TodayMarkTest::markAtSetTimes()
{
    QFETCH(QStringList, times);
    QFETCH(QDateTime, now);
    QFETCH(int, day);
    QFETCH(int, slot);
    QFETCH(QDateTime, nextChange);
    const TodayMark mark = TodayMark::at(weekWithTimes(times), now);
    QCOMPARE(mark.day(), day);
    QCOMPARE(mark.slot(), slot);
    QCOMPARE(mark.nextChange(), nextChange);
}

QTEST_GUILESS_MAIN(TodayMarkTest)
#include "tst_todaymark.moc"
