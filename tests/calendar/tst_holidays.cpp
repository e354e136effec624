// The fixed public holidays inside a term.
#include "calendar/PublicHolidays.h"
#include "export/CalendarTerm.h"

#include <QTest>

class HolidaysTest : public QObject {
    Q_OBJECT

private slots:
    void holidaysInTerm_data();
    void holidaysInTerm();
};

Q_DECLARE_METATYPE(QList<QDate>)

namespace {

QList<QDate> dates(int year, const QList<std::pair<int, int>> &monthDays)
{
    QList<QDate> list;
    for (const auto &[month, day] : monthDays)
        list.append(QDate(year, month, day));
    return list;
}

QList<QDate> newYear(int year)
{
    return dates(year, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}});
}

} // namespace

void HolidaysTest::holidaysInTerm_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QList<QDate>>("holidays");

    QTest::newRow("the autumn term: 4 November")
        << QDate(2026, 9, 1) << QDate(2026, 12, 31) << dates(2026, {{11, 4}});
    QTest::newRow("the spring term: February, March, May and June")
        << QDate(2027, 2, 8) << QDate(2027, 6, 30)
        << dates(2027, {{2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}});
    QTest::newRow("across New Year: all eight January days, in order")
        << QDate(2026, 12, 14) << QDate(2027, 1, 31) << newYear(2027);
    QTest::newRow("a whole year from September: in order across New Year")
        << QDate(2026, 9, 1) << QDate(2027, 6, 30)
        << dates(2026, {{11, 4}}) + newYear(2027) +
               dates(2027, {{2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}});
    QTest::newRow("a term starting and ending on holidays keeps both")
        << QDate(2027, 1, 8) << QDate(2027, 2, 23) << dates(2027, {{1, 8}, {2, 23}});
    QTest::newRow("one day that is a holiday")
        << QDate(2027, 3, 8) << QDate(2027, 3, 8) << dates(2027, {{3, 8}});
    QTest::newRow("between the holidays: none")
        << QDate(2027, 3, 9) << QDate(2027, 4, 30) << QList<QDate>();
    QTest::newRow("a term whose end is before its start: none")
        << QDate(2027, 6, 30) << QDate(2027, 2, 8) << QList<QDate>();
}

void HolidaysTest::holidaysInTerm()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QList<QDate>, holidays);

    QCOMPARE(PublicHolidays::within(CalendarTerm(first, last)), holidays);
}

QTEST_GUILESS_MAIN(HolidaysTest)
#include "tst_holidays.moc"
