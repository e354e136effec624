// What a calendar event says of its lesson: the slot numbers and the hours.
#include "calendar/LessonDescription.h"
#include "timetable/SlotTime.h"

#include <QTest>

class LessonDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void description_data();
    void description();
};

void LessonDescriptionTest::description_data()
{
    // The slots' time texts as the grid holds them; the run lasts from the first slot's start
    // to the last slot's end.
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<int>("lastSlot");
    QTest::addColumn<QString>("firstTime");
    QTest::addColumn<QString>("lastTime");
    QTest::addColumn<QString>("description");

    QTest::newRow("one slot: пара")
        << 1 << 1 << QStringLiteral("8:30-10:00") << QStringLiteral("8:30-10:00")
        << QStringLiteral("1 пара, 8:30–10:00");
    QTest::newRow("two slots: пары")
        << 2 << 3 << QStringLiteral("10:10-11:40") << QStringLiteral("11:50-13:20")
        << QStringLiteral("2–3 пары, 10:10–13:20");
    QTest::newRow("the fifth and sixth: пары, not пар")
        << 5 << 6 << QStringLiteral("15:10-16:40") << QStringLiteral("16:50-18:20")
        << QStringLiteral("5–6 пары, 15:10–18:20");
    QTest::newRow("the whole day: пары")
        << 1 << 6 << QStringLiteral("8:30-10:00") << QStringLiteral("16:50-18:20")
        << QStringLiteral("1–6 пары, 8:30–18:20");
    QTest::newRow("typed with dots, zeros and a hyphen: a clock and an en dash")
        << 4 << 4 << QStringLiteral("08.05 - 09.35") << QStringLiteral("08.05 - 09.35")
        << QStringLiteral("4 пара, 8:05–9:35");
    QTest::newRow("typed with an em dash and blanks")
        << 3 << 4 << QStringLiteral(" 12:20 — 13:50 ") << QStringLiteral("14:00—15:30")
        << QStringLiteral("3–4 пары, 12:20–15:30");
}

void LessonDescriptionTest::description()
{
    QFETCH(int, firstSlot);
    QFETCH(int, lastSlot);
    QFETCH(QString, firstTime);
    QFETCH(QString, lastTime);
    QFETCH(QString, description);

    const std::optional<TimeRange> first = SlotTime::parse(firstTime);
    const std::optional<TimeRange> last = SlotTime::parse(lastTime);
    QVERIFY(first && last);
    QCOMPARE(LessonDescription::text(firstSlot, lastSlot, TimeRange{first->start, last->end}),
             description);
}

QTEST_GUILESS_MAIN(LessonDescriptionTest)
#include "tst_lessondescription.moc"
