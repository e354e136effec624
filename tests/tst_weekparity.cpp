// Which of the two alternating weeks a date falls in, counted from the term's first week.
#include "timetable/WeekParity.h"

#include <QTest>

class WeekParityTest : public QObject {
    Q_OBJECT

private slots:
    void weekOfDate_data();
    void weekOfDate();
    void firstDateOfAWeekOnlyLesson_data();
    void firstDateOfAWeekOnlyLesson();
};

Q_DECLARE_METATYPE(WeekParity::Kind)

namespace {

using Kind = WeekParity::Kind;

// 2 September 2026 is a Wednesday, 14 February 2027 a Sunday; 2026 has 53 ISO weeks, so
// counting by ISO week numbers would make 28 December 2026 and 4 January 2027 both odd.
const QDate wednesdayStart(2026, 9, 2);
const QDate sundayStart(2027, 2, 14);
const QDate tuesdayStart(2026, 9, 1);

} // namespace

void WeekParityTest::weekOfDate_data()
{
    QTest::addColumn<QDate>("termFirst");
    QTest::addColumn<Kind>("firstWeek");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekNumber");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("a Wednesday start: the first day")
        << wednesdayStart << Kind::Numerator << wednesdayStart << 1 << Kind::Numerator;
    QTest::newRow("a Wednesday start: its Monday, a day before the term, is the first week")
        << wednesdayStart << Kind::Numerator << QDate(2026, 8, 31) << 1 << Kind::Numerator;
    QTest::newRow("a Wednesday start: the Sunday ends the first week")
        << wednesdayStart << Kind::Numerator << QDate(2026, 9, 6) << 1 << Kind::Numerator;
    QTest::newRow("a Wednesday start: the next Monday begins the second week")
        << wednesdayStart << Kind::Numerator << QDate(2026, 9, 7) << 2 << Kind::Denominator;
    QTest::newRow("a Sunday start: the first day is the whole first week")
        << sundayStart << Kind::Numerator << sundayStart << 1 << Kind::Numerator;
    QTest::newRow("a Sunday start: the next day is the second week")
        << sundayStart << Kind::Numerator << QDate(2027, 2, 15) << 2 << Kind::Denominator;
    QTest::newRow("the first week a знаменатель")
        << sundayStart << Kind::Denominator << sundayStart << 1 << Kind::Denominator;
    QTest::newRow("the first week a знаменатель: the second is a числитель")
        << sundayStart << Kind::Denominator << QDate(2027, 2, 15) << 2 << Kind::Numerator;
    QTest::newRow("the last week of 2026")
        << tuesdayStart << Kind::Numerator << QDate(2026, 12, 28) << 18 << Kind::Denominator;
    QTest::newRow("the first week of 2027 alternates with it")
        << tuesdayStart << Kind::Numerator << QDate(2027, 1, 4) << 19 << Kind::Numerator;
    QTest::newRow("New Year's Day in the middle of its week")
        << tuesdayStart << Kind::Numerator << QDate(2027, 1, 1) << 18 << Kind::Denominator;
    QTest::newRow("a day before the term's week is the week before")
        << tuesdayStart << Kind::Numerator << QDate(2026, 8, 30) << 0 << Kind::Denominator;
    QTest::newRow("two weeks before the term: the same kind as the first")
        << tuesdayStart << Kind::Numerator << QDate(2026, 8, 17) << -1 << Kind::Numerator;
    QTest::newRow("after the term the weeks go on alternating")
        << tuesdayStart << Kind::Numerator << QDate(2027, 2, 15) << 25 << Kind::Numerator;
}

void WeekParityTest::weekOfDate()
{
    QFETCH(QDate, termFirst);
    QFETCH(Kind, firstWeek);
    QFETCH(QDate, date);
    QFETCH(int, weekNumber);
    QFETCH(Kind, kind);

    const WeekParity parity(termFirst, firstWeek);
    QCOMPARE(parity.weekNumber(date), weekNumber);
    QCOMPARE(parity.kindOf(date), kind);
}

void WeekParityTest::firstDateOfAWeekOnlyLesson_data()
{
    QTest::addColumn<QDate>("termFirst");
    QTest::addColumn<Kind>("firstWeek");
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QDate>("first");

    QTest::newRow("the term's first day in the first week's kind")
        << wednesdayStart << Kind::Numerator << int(Qt::Wednesday) << Kind::Numerator
        << wednesdayStart;
    QTest::newRow("the term's first weekday in the other kind: a week later")
        << wednesdayStart << Kind::Numerator << int(Qt::Wednesday) << Kind::Denominator
        << QDate(2026, 9, 9);
    QTest::newRow("a day later in the first week")
        << wednesdayStart << Kind::Numerator << int(Qt::Thursday) << Kind::Numerator
        << QDate(2026, 9, 3);
    QTest::newRow("a Monday before the first day: the second week's Monday")
        << wednesdayStart << Kind::Numerator << int(Qt::Monday) << Kind::Denominator
        << QDate(2026, 9, 7);
    QTest::newRow("a Monday before the first day in its kind: the third week's")
        << wednesdayStart << Kind::Numerator << int(Qt::Monday) << Kind::Numerator
        << QDate(2026, 9, 14);
    QTest::newRow("a Sunday start, the first week a знаменатель, a Monday числитель")
        << sundayStart << Kind::Denominator << int(Qt::Monday) << Kind::Numerator
        << QDate(2027, 2, 15);
}

void WeekParityTest::firstDateOfAWeekOnlyLesson()
{
    QFETCH(QDate, termFirst);
    QFETCH(Kind, firstWeek);
    QFETCH(int, dayOfWeek);
    QFETCH(Kind, kind);
    QFETCH(QDate, first);

    const WeekParity parity(termFirst, firstWeek);
    QCOMPARE(parity.firstDate(dayOfWeek, kind, termFirst), first);
}

QTEST_GUILESS_MAIN(WeekParityTest)
#include "tst_weekparity.moc"
