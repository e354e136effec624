#include "timetable/SlotTime.h"

#include <QTest>

// The slot times people type into the second column, and the texts that are no time range.
class tst_slottime : public QObject {
    Q_OBJECT

private slots:
    void readsRange_data();
    void readsRange();
};

void tst_slottime::readsRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("start"); // a null start: nothing is read
    QTest::addColumn<QTime>("end");

    const QTime none;
    const QTime t0830(8, 30), t1005(10, 5);
    QTest::newRow("colons and a hyphen") << QStringLiteral("8:30-10:05") << t0830 << t1005;
    QTest::newRow("dots and an en dash") << QStringLiteral("8.30–10.05") << t0830 << t1005;
    QTest::newRow("leading zero, blanks around the hyphen")
        << QStringLiteral("08:30 - 10:05") << t0830 << t1005;
    QTest::newRow("em dash") << QStringLiteral("8:30—10:05") << t0830 << t1005;
    QTest::newRow("minus sign") << QStringLiteral("8:30−10:05") << t0830 << t1005;
    QTest::newRow("blanks and tabs around the whole")
        << QStringLiteral("  \t8:30-10:05 ") << t0830 << t1005;
    QTest::newRow("no-break spaces around an en dash")
        << QStringLiteral("8:30\u00a0–\u00a010:05") << t0830 << t1005;
    QTest::newRow("a colon and a dot mixed") << QStringLiteral("8:30-10.05") << t0830 << t1005;
    QTest::newRow("midnight start, late end")
        << QStringLiteral("0:00-23:59") << QTime(0, 0) << QTime(23, 59);

    QTest::newRow("empty") << QString() << none << none;
    QTest::newRow("only blanks") << QStringLiteral("   ") << none << none;
    QTest::newRow("one time") << QStringLiteral("8:30") << none << none;
    QTest::newRow("words") << QStringLiteral("обед") << none << none;
    QTest::newRow("text after the range") << QStringLiteral("8:30-10:05 ауд.") << none << none;
    QTest::newRow("hours without minutes") << QStringLiteral("8-10") << none << none;
    QTest::newRow("one-digit minutes") << QStringLiteral("8:3-10:5") << none << none;
    QTest::newRow("three-digit hour") << QStringLiteral("108:30-110:05") << none << none;
    QTest::newRow("hour 24") << QStringLiteral("23:00-24:00") << none << none;
    QTest::newRow("minute 60") << QStringLiteral("8:60-10:05") << none << none;
    QTest::newRow("end before the start") << QStringLiteral("10:05-8:30") << none << none;
    QTest::newRow("end equal to the start") << QStringLiteral("8:30-8:30") << none << none;
    QTest::newRow("a slash for a dash") << QStringLiteral("8:30/10:05") << none << none;
    QTest::newRow("two dashes") << QStringLiteral("8:30--10:05") << none << none;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("٨:٣٠-١٠:٠٥") << none << none;
}

void tst_slottime::readsRange()
{
    QFETCH(QString, text);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    const std::optional<TimeRange> range = SlotTime::parse(text);
    if (start.isNull()) {
        if (range)
            QFAIL(qPrintable(QStringLiteral("read as %1-%2")
                                 .arg(range->start.toString(), range->end.toString())));
        return;
    }
    QVERIFY(range);
    QCOMPARE(range->start, start);
    QCOMPARE(range->end, end);
}

QTEST_GUILESS_MAIN(tst_slottime)
#include "tst_slottime.moc"
