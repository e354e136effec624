// A lesson over several consecutive slots is one run; anything else ends a run.
#include "export/LessonRuns.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QTest>

namespace {

// One slot as "subject cell|room"; "" for an empty slot.
using Slots = QStringList;

Week weekWithDay(int day, const Slots &lessons)
{
    Week week = Week::newTimetable();
    for (int i = 0; i < lessons.size(); ++i) {
        const QStringList cells = lessons.at(i).split(u'|');
        week.setLesson(day, TimetableLayout::firstSlot + i, Lesson(cells.value(0), cells.value(1)));
    }
    return week;
}

// "2-3 Физика - лаб.|12а": the slots a run covers and its lesson.
QString describe(const LessonRuns::Run &run)
{
    return QStringLiteral("%1-%2 %3|%4")
        .arg(run.firstSlot)
        .arg(run.lastSlot)
        .arg(run.lesson.subjectCell(), run.lesson.room());
}

QStringList describe(const QList<LessonRuns::Run> &runs)
{
    QStringList out;
    for (const LessonRuns::Run &run : runs)
        out.append(describe(run));
    return out;
}

} // namespace

class LessonRunsTest : public QObject {
    Q_OBJECT

private slots:
    void runsOfADay_data();
    void runsOfADay();
    void sampleWeekHasTwoDoubleLessons();
};

void LessonRunsTest::runsOfADay_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<Slots>("lessons");
    QTest::addColumn<QStringList>("runs");

    const QString physics = QStringLiteral("Физика - лаб.|12а");
    QTest::newRow("empty day has no runs") << 1 << Slots{} << QStringList{};
    QTest::newRow("single lessons stay single")
        << 2 << Slots{QStringLiteral("А - лекция|1"), QStringLiteral("Б - лекция|2")}
        << QStringList{QStringLiteral("1-1 А - лекция|1"), QStringLiteral("2-2 Б - лекция|2")};
    QTest::newRow("double lesson is one run")
        << 2 << Slots{QString(), physics, physics}
        << QStringList{QStringLiteral("2-3 Физика - лаб.|12а")};
    QTest::newRow("whole day of one lesson")
        << 7 << Slots(TimetableLayout::lastSlot, physics)
        << QStringList{QStringLiteral("1-6 Физика - лаб.|12а")};
    QTest::newRow("another room ends the run")
        << 3 << Slots{physics, QStringLiteral("Физика - лаб.|305")}
        << QStringList{QStringLiteral("1-1 Физика - лаб.|12а"),
                       QStringLiteral("2-2 Физика - лаб.|305")};
    QTest::newRow("another type ends the run")
        << 3 << Slots{QStringLiteral("Физика - лекция|12а"), physics}
        << QStringList{QStringLiteral("1-1 Физика - лекция|12а"),
                       QStringLiteral("2-2 Физика - лаб.|12а")};
    QTest::newRow("a blank more is another text")
        << 3 << Slots{physics, QStringLiteral("Физика - лаб. |12а")}
        << QStringList{QStringLiteral("1-1 Физика - лаб.|12а"),
                       QStringLiteral("2-2 Физика - лаб. |12а")};
    QTest::newRow("an empty slot between parts two runs")
        << 4 << Slots{physics, QString(), physics}
        << QStringList{QStringLiteral("1-1 Физика - лаб.|12а"),
                       QStringLiteral("3-3 Физика - лаб.|12а")};
    QTest::newRow("room alone runs too")
        << 5 << Slots{QStringLiteral("|Спортзал"), QStringLiteral("|Спортзал")}
        << QStringList{QStringLiteral("1-2 |Спортзал")};
    QTest::newRow("subject without room runs too")
        << 5 << Slots{QStringLiteral("Консультация|"), QStringLiteral("Консультация|")}
        << QStringList{QStringLiteral("1-2 Консультация|")};
    QTest::newRow("runs in the last slots")
        << 6
        << Slots{QString(),
                 QString(),
                 QString(),
                 QStringLiteral("А|1"),
                 QStringLiteral("Б|2"),
                 QStringLiteral("Б|2")}
        << QStringList{QStringLiteral("4-4 А|1"), QStringLiteral("5-6 Б|2")};
}

void LessonRunsTest::runsOfADay()
{
    QFETCH(int, day);
    QFETCH(Slots, lessons);
    QFETCH(QStringList, runs);
    const Week week = weekWithDay(day, lessons);
    QCOMPARE(describe(LessonRuns::ofDay(week, day)), runs);
    // The other days are empty, so the week's runs are the day's.
    QCOMPARE(describe(LessonRuns::of(week)), runs);
    for (const LessonRuns::Run &run : LessonRuns::of(week))
        QCOMPARE(run.day, day);
}

void LessonRunsTest::sampleWeekHasTwoDoubleLessons()
{
    const Week week = TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
    QList<LessonRuns::Run> doubles;
    int covered = 0;
    for (const LessonRuns::Run &run : LessonRuns::of(week)) {
        covered += run.slotCount();
        if (run.slotCount() > 1)
            doubles.append(run);
    }
    QCOMPARE(doubles.size(), 2);
    QCOMPARE(
        doubles.at(0),
        (LessonRuns::Run{2, 2, 3, Lesson(QStringLiteral("Физика - лаб."), QStringLiteral("12а"))}));
    QCOMPARE(doubles.at(1),
             (LessonRuns::Run{4, 2, 3,
                              Lesson(QStringLiteral("Информатика - лаб."), QStringLiteral("31"))}));
    // Every slot that holds a lesson is in one run.
    int filled = 0;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
            filled += week.lesson(day, slot).isEmpty() ? 0 : 1;
    }
    QCOMPARE(covered, filled);
}

QTEST_APPLESS_MAIN(LessonRunsTest)
#include "tst_lessonruns.moc"
