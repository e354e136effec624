#include "colours/SubjectColours.h"
#include "colours/SubjectPalette.h"
#include "settings/GroupSettings.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(QList<IniText::Entry>)

// Subject colours: readable dark text on every colour, one colour per subject, the same on
// every run, and different subjects apart while the palette lasts.
class tst_palette : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void darkTextReadableOnEveryColour_data();
    void darkTextReadableOnEveryColour();
    void keyIsTheSubject_data();
    void keyIsTheSubject();
    void sampleWeekColoursAreFixed();
    void sameSubjectSameColourAcrossWeek();
    void colourFollowsTheSetOfSubjectsOnly();
    void subjectsApartWhileColoursLast_data();
    void subjectsApartWhileColoursLast();
    void keptColoursReadBack_data();
    void keptColoursReadBack();
    void lastSixtyFourGoneAreRemembered();
    void moreSubjectsThanColoursStayPut();
};

namespace {

Week sampleWeek()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

// A week with the given subject cells laid out slot after slot, day after day.
Week weekOf(const QStringList &subjectCells)
{
    Week week = Week::newTimetable();
    int i = 0;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            if (i < subjectCells.size())
                week.setLesson(day, slot, Lesson(subjectCells.at(i++), QStringLiteral("101")));
        }
    }
    return week;
}

} // namespace

void tst_palette::contrastRatio_data()
{
    QTest::addColumn<quint32>("a");
    QTest::addColumn<quint32>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << 0x000000u << 0xffffffu << 21.0;
    QTest::newRow("order does not matter") << 0xffffffu << 0x000000u << 21.0;
    QTest::newRow("a colour on itself") << 0x77aaddu << 0x77aaddu << 1.0;
    QTest::newRow("the lightest grey passing on white") << 0x767676u << 0xffffffu << 4.54;
    QTest::newRow("pure red on white") << 0xff0000u << 0xffffffu << 4.00;
}

void tst_palette::contrastRatio()
{
    QFETCH(quint32, a);
    QFETCH(quint32, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(SubjectPalette::contrast(Rgb{a}, Rgb{b}) - ratio) < 0.01,
             qPrintable(QString::number(SubjectPalette::contrast(Rgb{a}, Rgb{b}))));
}

void tst_palette::darkTextReadableOnEveryColour_data()
{
    QTest::addColumn<quint32>("colour");
    for (const Rgb c : SubjectPalette::colours())
        QTest::newRow(qPrintable(QStringLiteral("#%1").arg(c.value, 6, 16, QLatin1Char('0'))))
            << c.value;
}

void tst_palette::darkTextReadableOnEveryColour()
{
    QFETCH(quint32, colour);
    const double ratio = SubjectPalette::contrast(SubjectPalette::textColour(), Rgb{colour});
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    QCOMPARE(SubjectPalette::colours().count(Rgb{colour}), 1);
}

void tst_palette::keyIsTheSubject_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("key");
    QTest::newRow("subject and type")
        << QStringLiteral("Физика - лекция") << QStringLiteral("физика");
    QTest::newRow("case and blanks around")
        << QStringLiteral("  ФИЗИКА   - лаб.") << QStringLiteral("физика");
    QTest::newRow("only the first joint")
        << QStringLiteral("Мат. анализ - лекция - 2") << QStringLiteral("мат. анализ");
    QTest::newRow("no joint: all of it")
        << QStringLiteral("Физкультура") << QStringLiteral("физкультура");
    QTest::newRow("a dash without blanks is text")
        << QStringLiteral("Физика-лекция") << QStringLiteral("физика-лекция");
    QTest::newRow("only a type") << QStringLiteral(" - лекция") << QString();
    QTest::newRow("a long subject: its start")
        << QString(300, u'Ж') + QStringLiteral(" - лекция") << QString(200, u'ж');
    QTest::newRow("a joint just past the start")
        << QString(200, u'Ж') + QStringLiteral(" - лекция") << QString(200, u'ж');
    QTest::newRow("a joint just inside the start")
        << QString(199, u'Ж') + QStringLiteral(" - лекция") << QString(199, u'ж');
    QTest::newRow("empty") << QString() << QString();
}

void tst_palette::keyIsTheSubject()
{
    QFETCH(QString, cell);
    QFETCH(QString, key);
    QCOMPARE(SubjectPalette::key(cell), key);
}

// Pinned values: a hash that changed between runs, machines or Qt versions shows here.
void tst_palette::sampleWeekColoursAreFixed()
{
    const SubjectPalette::Assignment expected = {
        {QStringLiteral("алгебра"), Rgb{0xccbb99}},
        {QStringLiteral("англ. язык"), Rgb{0xddddbb}},
        {QStringLiteral("информатика"), Rgb{0xbbeeee}},
        {QStringLiteral("история"), Rgb{0x99ccdd}},
        {QStringLiteral("мат. анализ"), Rgb{0xffddaa}},
        {QStringLiteral("физика"), Rgb{0xccee88}},
        {QStringLiteral("физкультура"), Rgb{0xccbbff}},
        {QStringLiteral("философия"), Rgb{0xaaaaff}},
    };
    QCOMPARE(SubjectPalette::assign(sampleWeek()), expected);
}

void tst_palette::sameSubjectSameColourAcrossWeek()
{
    const Week week = weekOf({QStringLiteral("Физика - лекция"), QStringLiteral("Химия - лекция"),
                              QStringLiteral("физика - лаб."), QStringLiteral(" ФИЗИКА"),
                              QStringLiteral("Химия - практика")});
    const SubjectPalette::Assignment assignment = SubjectPalette::assign(week);
    QCOMPARE(assignment.size(), 2);
    const auto physics = SubjectPalette::colourOf(assignment, week.lesson(1, 1).subjectCell());
    QVERIFY(physics);
    QCOMPARE(SubjectPalette::colourOf(assignment, week.lesson(1, 3).subjectCell()), physics);
    QCOMPARE(SubjectPalette::colourOf(assignment, week.lesson(1, 4).subjectCell()), physics);
    QVERIFY(SubjectPalette::colourOf(assignment, week.lesson(1, 2).subjectCell()) != physics);
    QCOMPARE(SubjectPalette::colourOf(assignment, week.lesson(1, 6).subjectCell()), std::nullopt);
}

void tst_palette::colourFollowsTheSetOfSubjectsOnly()
{
    const QStringList subjects = {QStringLiteral("История"),  QStringLiteral("Физика"),
                                  QStringLiteral("Алгебра"),  QStringLiteral("Химия"),
                                  QStringLiteral("Биология"), QStringLiteral("Литература")};
    QStringList moved = subjects;
    std::reverse(moved.begin(), moved.end());
    moved.prepend(QString()); // everything one slot later
    const SubjectPalette::Assignment before = SubjectPalette::assign(weekOf(subjects));
    QCOMPARE(SubjectPalette::assign(weekOf(moved)), before);
    QCOMPARE(
        SubjectPalette::assign(weekOf(subjects + QStringList{QStringLiteral("физика - лаб.")})),
        before);
}

void tst_palette::subjectsApartWhileColoursLast_data()
{
    QTest::addColumn<int>("subjects");
    QTest::addColumn<int>("colours");
    const int all = int(SubjectPalette::colours().size());
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("a typical week of 12") << 12 << 12;
    QTest::newRow("as many as colours") << all << all;
    QTest::newRow("more than colours") << all + 5 << all;
}

void tst_palette::subjectsApartWhileColoursLast()
{
    QFETCH(int, subjects);
    QFETCH(int, colours);
    QStringList cells;
    for (int i = 0; i < subjects; ++i)
        cells.append(QStringLiteral("Предмет %1 - лекция").arg(i + 1));
    const SubjectPalette::Assignment assignment = SubjectPalette::assign(weekOf(cells));
    QCOMPARE(assignment.size(), subjects);
    const QList<Rgb> values = assignment.values();
    QSet<quint32> distinct;
    for (const Rgb c : values)
        distinct.insert(c.value);
    QCOMPARE(int(distinct.size()), colours);
}

void tst_palette::keptColoursReadBack_data()
{
    QTest::addColumn<QList<IniText::Entry>>("entries");
    QTest::addColumn<QStringList>("cells"); // the week's subject cells
    QTest::addColumn<int>("index");         // physics' colour after the read

    const QString physics = QStringLiteral("физика");
    const QString chemistry = QStringLiteral("химия");
    const QStringList physicsOnly = {QStringLiteral("Физика - лекция")};
    const int n = int(SubjectPalette::colours().size());
    const int fresh = int(SubjectPalette::firstChoice(physics));
    const int other = (fresh + 5) % n;
    QTest::newRow("kept") << QList<IniText::Entry>{{physics, QString::number(other)}} << physicsOnly
                          << other;
    QTest::newRow("kept, though another subject has it too")
        << QList<IniText::Entry>{{physics, QString::number(other)},
                                 {chemistry, QString::number(other)}}
        << QStringList{QStringLiteral("Физика - лекция"), QStringLiteral("Химия - лекция")}
        << other;
    QTest::newRow("not a number: as new")
        << QList<IniText::Entry>{{physics, QStringLiteral("синий")}} << physicsOnly << fresh;
    QTest::newRow("not a colour: as new")
        << QList<IniText::Entry>{{physics, QString::number(n)}} << physicsOnly << fresh;
    QTest::newRow("a subject gone holds its colour back")
        << QList<IniText::Entry>{{chemistry, QString::number(fresh)}} << physicsOnly
        << (fresh + 1) % n;
}

void tst_palette::keptColoursReadBack()
{
    QFETCH(QList<IniText::Entry>, entries);
    QFETCH(QStringList, cells);
    QFETCH(int, index);
    GroupSettings settings;
    settings.setSection(SubjectColours::section(), entries);
    const Week week = weekOf(cells);
    const SubjectColours colours = SubjectColours::read(settings, week);
    QCOMPARE(colours.assignment().value(QStringLiteral("физика")),
             SubjectPalette::colours().at(index));

    // Written back, they read the same.
    GroupSettings again;
    colours.writeTo(again);
    QCOMPARE(SubjectColours::read(again, week).assignment(), colours.assignment());
}

void tst_palette::lastSixtyFourGoneAreRemembered()
{
    SubjectColours colours;
    colours.follow(weekOf({QStringLiteral("Физика")}));
    colours.follow(weekOf({QStringLiteral("Химия")}));
    for (int i = 1; i < SubjectColours::remembered; ++i)
        colours.follow(weekOf({QStringLiteral("Предмет %1").arg(i)}));
    const auto kept = [&colours] {
        GroupSettings settings;
        colours.writeTo(settings);
        QStringList keys;
        for (const IniText::Entry &entry : settings.section(SubjectColours::section()))
            keys.append(entry.first);
        return keys;
    };
    // The week's subject, then the 64 gone, the latest first.
    QCOMPARE(kept().size(), 1 + SubjectColours::remembered);
    QCOMPARE(kept().first(), QStringLiteral("предмет 63"));
    QCOMPARE(kept().last(), QStringLiteral("физика"));

    colours.follow(weekOf({QStringLiteral("Предмет 64")}));
    QCOMPARE(kept().size(), 1 + SubjectColours::remembered);
    QCOMPARE(kept().last(), QStringLiteral("химия"));
}

void tst_palette::moreSubjectsThanColoursStayPut()
{
    QStringList cells;
    for (int i = 0; i < int(SubjectPalette::colours().size()) + 4; ++i)
        cells.append(QStringLiteral("Предмет %1 - лекция").arg(i + 1));
    SubjectColours colours;
    colours.follow(weekOf(cells));
    const SubjectPalette::Assignment before = colours.assignment();

    cells[3] = QString();
    cells[10] = QStringLiteral("Новый - лекция");
    colours.follow(weekOf(cells));
    const SubjectPalette::Assignment after = colours.assignment();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.contains(it.key()))
            QCOMPARE(it.value(), before.value(it.key()));
    }
    QCOMPARE(after.size(), before.size() - 1);
}

QTEST_GUILESS_MAIN(tst_palette)
#include "tst_palette.moc"
