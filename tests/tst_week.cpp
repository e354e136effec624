// The week as a value: named cells, lessons split into subject and type.
#include "timetable/Week.h"

#include <QTest>

// The week as a value, read from the sample file's layout: column after column, seven lines a
// column, the day pairs from column 2 on.
class WeekTest : public QObject {
    Q_OBJECT

private slots:
    void namedCellsAreFileLines_data();
    void namedCellsAreFileLines();
    void lessonSplitsAtFirstJoint_data();
    void lessonSplitsAtFirstJoint();
    void titleDropsAJointThatJoinsNothing_data();
    void titleDropsAJointThatJoinsNothing();
    void answerKeepsWhatWasNotChanged_data();
    void answerKeepsWhatWasNotChanged();
    void itemsArePaddedOrCut_data();
    void itemsArePaddedOrCut();
    void setLessonWritesBothCells();
};

void WeekTest::namedCellsAreFileLines_data()
{
    QTest::addColumn<int>("line"); // 1-based line of file.txt
    QTest::addColumn<QString>("which");
    QTest::newRow("Monday's heading") << 15 << QStringLiteral("day 1");
    QTest::newRow("Sunday's heading") << 99 << QStringLiteral("day 7");
    QTest::newRow("label of slot 1") << 2 << QStringLiteral("label 1");
    QTest::newRow("time of slot 6") << 14 << QStringLiteral("time 6");
    QTest::newRow("Monday slot 1 subject") << 16 << QStringLiteral("subject 1 1");
    QTest::newRow("Monday slot 1 room") << 23 << QStringLiteral("room 1 1");
    QTest::newRow("Sunday slot 6 room") << 112 << QStringLiteral("room 7 6");
}

void WeekTest::namedCellsAreFileLines()
{
    QFETCH(int, line);
    QFETCH(QString, which);
    QStringList items;
    for (int i = 1; i <= 112; ++i)
        items.append(QStringLiteral("line %1").arg(i));
    const Week week(items);
    const QStringList parts = which.split(u' ');
    const int a = parts.at(1).toInt();
    QString found;
    if (parts.at(0) == QLatin1String("day"))
        found = week.dayHeading(a);
    else if (parts.at(0) == QLatin1String("label"))
        found = week.slotLabel(a);
    else if (parts.at(0) == QLatin1String("time"))
        found = week.slotTime(a);
    else if (parts.at(0) == QLatin1String("subject"))
        found = week.lesson(a, parts.at(2).toInt()).subjectCell();
    else
        found = week.lesson(a, parts.at(2).toInt()).room();
    QCOMPARE(found, QStringLiteral("line %1").arg(line));
}

void WeekTest::lessonSplitsAtFirstJoint_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("type");
    QTest::newRow("subject and type") << QStringLiteral("Физика - лекция")
                                      << QStringLiteral("Физика") << QStringLiteral("лекция");
    QTest::newRow("a second joint stays in the type")
        << QStringLiteral("Мат. анализ - практика - 2 группа") << QStringLiteral("Мат. анализ")
        << QStringLiteral("практика - 2 группа");
    QTest::newRow("no joint") << QStringLiteral("Физкультура") << QStringLiteral("Физкультура")
                              << QString();
    QTest::newRow("a hyphen without blanks is no joint")
        << QStringLiteral("Физика-лекция") << QStringLiteral("Физика-лекция") << QString();
    QTest::newRow("empty subject, as an entry with no subject writes")
        << QStringLiteral(" - лекция") << QString() << QStringLiteral("лекция");
}

void WeekTest::lessonSplitsAtFirstJoint()
{
    QFETCH(QString, cell);
    QFETCH(QString, subject);
    QFETCH(QString, type);
    const Lesson lesson(cell, QStringLiteral("305"));
    QCOMPARE(lesson.subject(), subject);
    QCOMPARE(lesson.type(), type);
}

void WeekTest::titleDropsAJointThatJoinsNothing_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("title");
    QTest::newRow("subject and type")
        << QStringLiteral("Физика - лекция") << QStringLiteral("Физика - лекция");
    QTest::newRow("no type") << QStringLiteral("Физическая культура - ")
                             << QStringLiteral("Физическая культура");
    QTest::newRow("a type of blanks") << QStringLiteral("Физика -   ") << QStringLiteral("Физика");
    QTest::newRow("no subject") << QStringLiteral(" - семинар") << QStringLiteral("семинар");
    QTest::newRow("neither") << QStringLiteral(" - ") << QString();
    QTest::newRow("no joint") << QStringLiteral("Физкультура") << QStringLiteral("Физкультура");
    QTest::newRow("a second joint") << QStringLiteral("Анализ - практика - 2 группа")
                                    << QStringLiteral("Анализ - практика - 2 группа");
    QTest::newRow("hyphens") << QStringLiteral("------") << QStringLiteral("------");
}

void WeekTest::titleDropsAJointThatJoinsNothing()
{
    QFETCH(QString, cell);
    QFETCH(QString, title);
    QCOMPARE(Lesson(cell, QStringLiteral("305")).title(), title);
}

void WeekTest::answerKeepsWhatWasNotChanged_data()
{
    QTest::addColumn<QString>("cell"); // the slot before, with the room 305; empty: an empty slot
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("written"); // the subject cell the answer writes
    QTest::newRow("a lesson as it was")
        << QStringLiteral("Физика - лекция") << QStringLiteral("Физика") << QStringLiteral("лекция")
        << QStringLiteral("305") << QStringLiteral("Физика - лекция");
    QTest::newRow("no joint, as it was")
        << QStringLiteral("Физкультура") << QStringLiteral("Физкультура") << QString()
        << QStringLiteral("305") << QStringLiteral("Физкультура");
    QTest::newRow("no joint, another room")
        << QStringLiteral("Физкультура") << QStringLiteral("Физкультура") << QString()
        << QStringLiteral("Зал") << QStringLiteral("Физкультура");
    QTest::newRow("no joint, a type given")
        << QStringLiteral("Физкультура") << QStringLiteral("Физкультура")
        << QStringLiteral("практика") << QStringLiteral("305")
        << QStringLiteral("Физкультура - практика");
    QTest::newRow("a second joint, as it was")
        << QStringLiteral("Анализ - практика - 2 группа") << QStringLiteral("Анализ")
        << QStringLiteral("практика - 2 группа") << QStringLiteral("305")
        << QStringLiteral("Анализ - практика - 2 группа");
    QTest::newRow("another subject")
        << QStringLiteral("Физика - лекция") << QStringLiteral("Химия") << QStringLiteral("лекция")
        << QStringLiteral("305") << QStringLiteral("Химия - лекция");
    QTest::newRow("an empty slot joins whatever comes")
        << QString() << QString() << QString() << QStringLiteral("305") << QStringLiteral(" - ");
}

void WeekTest::answerKeepsWhatWasNotChanged()
{
    QFETCH(QString, cell);
    QFETCH(QString, subject);
    QFETCH(QString, type);
    QFETCH(QString, room);
    QFETCH(QString, written);
    const Lesson before = cell.isEmpty() ? Lesson() : Lesson(cell, QStringLiteral("305"));
    const Lesson answer = before.answered(subject, type, room);
    QCOMPARE(answer.subjectCell(), written);
    QCOMPARE(answer.room(), room);
}

void WeekTest::itemsArePaddedOrCut_data()
{
    QTest::addColumn<int>("given");
    QTest::newRow("none") << 0;
    QTest::newRow("fewer") << 50;
    QTest::newRow("exactly") << 112;
    QTest::newRow("more") << 200;
}

void WeekTest::itemsArePaddedOrCut()
{
    QFETCH(int, given);
    QStringList items;
    for (int i = 0; i < given; ++i)
        items.append(QString::number(i));
    const Week week(items);
    QCOMPARE(week.items().size(), 112);
    for (int i = 0; i < 112; ++i)
        QCOMPARE(week.items().at(i), i < given ? QString::number(i) : QString());
}

void WeekTest::setLessonWritesBothCells()
{
    Week week = Week::newTimetable();
    QVERIFY(week.hasNoLessons());
    week.setLesson(3, 2, Lesson(QStringLiteral("Химия - лекция"), QStringLiteral("305")));
    QVERIFY(!week.hasNoLessons());
    // Wednesday is the third pair: columns 6 and 7, lines 6*7+2 and 7*7+2 from 0.
    QCOMPARE(week.items().at(44), QStringLiteral("Химия - лекция"));
    QCOMPARE(week.items().at(51), QStringLiteral("305"));
    QCOMPARE(week.dayHeading(3), QStringLiteral("Среда"));
}

QTEST_GUILESS_MAIN(WeekTest)
#include "tst_week.moc"
