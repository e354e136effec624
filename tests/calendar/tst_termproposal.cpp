// The term a calendar export proposes by the Russian academic year.
#include "calendar/TermProposal.h"
#include "export/CalendarTerm.h"

#include <QTest>

class TermProposalTest : public QObject {
    Q_OBJECT

private slots:
    void proposal_data();
    void proposal();
};

void TermProposalTest::proposal_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("termFirst"); // where the whole term begins

    QTest::newRow("24 December: the rest of the autumn term, not the New Year")
        << QDate(2026, 12, 24) << QDate(2026, 12, 24) << QDate(2026, 12, 31) << QDate(2026, 9, 1);
    QTest::newRow("31 December: the autumn term's last day")
        << QDate(2026, 12, 31) << QDate(2026, 12, 31) << QDate(2026, 12, 31) << QDate(2026, 9, 1);
    QTest::newRow("1 September: the whole autumn term")
        << QDate(2026, 9, 1) << QDate(2026, 9, 1) << QDate(2026, 12, 31) << QDate(2026, 9, 1);
    QTest::newRow("mid-October: from today")
        << QDate(2026, 10, 14) << QDate(2026, 10, 14) << QDate(2026, 12, 31) << QDate(2026, 9, 1);
    QTest::newRow("1 January: the whole spring term of the year")
        << QDate(2027, 1, 1) << QDate(2027, 2, 8) << QDate(2027, 6, 30) << QDate(2027, 2, 8);
    QTest::newRow("mid-January: the whole spring term")
        << QDate(2027, 1, 20) << QDate(2027, 2, 8) << QDate(2027, 6, 30) << QDate(2027, 2, 8);
    QTest::newRow("the first Monday of February is still between terms")
        << QDate(2027, 2, 1) << QDate(2027, 2, 8) << QDate(2027, 6, 30) << QDate(2027, 2, 8);
    QTest::newRow("the second Monday of February starts the spring term")
        << QDate(2027, 2, 8) << QDate(2027, 2, 8) << QDate(2027, 6, 30) << QDate(2027, 2, 8);
    QTest::newRow("1 February a Tuesday: the spring term starts on the 14th")
        << QDate(2028, 2, 1) << QDate(2028, 2, 14) << QDate(2028, 6, 30) << QDate(2028, 2, 14);
    QTest::newRow("1 February a Monday: the spring term starts on the 8th")
        << QDate(2027, 1, 31) << QDate(2027, 2, 8) << QDate(2027, 6, 30) << QDate(2027, 2, 8);
    QTest::newRow("29 February of a leap year is in the spring term")
        << QDate(2028, 2, 29) << QDate(2028, 2, 29) << QDate(2028, 6, 30) << QDate(2028, 2, 14);
    QTest::newRow("30 June: the spring term's last day")
        << QDate(2027, 6, 30) << QDate(2027, 6, 30) << QDate(2027, 6, 30) << QDate(2027, 2, 8);
    QTest::newRow("1 July: the whole autumn term")
        << QDate(2027, 7, 1) << QDate(2027, 9, 1) << QDate(2027, 12, 31) << QDate(2027, 9, 1);
    QTest::newRow("31 August: the whole autumn term")
        << QDate(2027, 8, 31) << QDate(2027, 9, 1) << QDate(2027, 12, 31) << QDate(2027, 9, 1);
}

void TermProposalTest::proposal()
{
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QDate, termFirst);

    const CalendarTerm proposed = TermProposal::propose(today);
    QCOMPARE(proposed.first(), first);
    QCOMPARE(proposed.last(), last);
    QVERIFY(proposed.isValid());
    const CalendarTerm whole = TermProposal::studyTerm(today);
    QCOMPARE(whole.first(), termFirst);
    QCOMPARE(whole.last(), last);
}

QTEST_GUILESS_MAIN(TermProposalTest)
#include "tst_termproposal.moc"
