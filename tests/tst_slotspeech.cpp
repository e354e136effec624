#include "timetable/SlotSpeech.h"
#include "timetable/Week.h"
#include "timetable/WeekModel.h"

#include <QAbstractItemModelTester>
#include <QRect>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(Week)
Q_DECLARE_METATYPE(CellEdit)

// What a screen reader says for each kind of cell: the day, slot and time before a slot's
// lesson, headings and labels as they stand, and the words for what is missing.
class tst_slotspeech : public QObject {
    Q_OBJECT

private slots:
    void cellIsSaid_data();
    void cellIsSaid();
    void longCellIsCut();
    void otherWeekIsSaidWhereItDiffers_data();
    void otherWeekIsSaidWhereItDiffers();
    void headersNameDaysAndSlots_data();
    void headersNameDaysAndSlots();
    void modelTellsOfEveryChangedWord_data();
    void modelTellsOfEveryChangedWord();
    void pairedWeeksTellOfEachOther();
};

namespace {

constexpr int tuesday = 2;
constexpr int third = 3;
const int subject = Week::subjectCol(tuesday);
const int room = Week::roomCol(tuesday);

// A new timetable whose third slot runs 12:20-13:55, with Tuesday's third lesson in it.
Week weekWith(const QString &subjectCell, const QString &roomCell)
{
    Week week = Week::newTimetable();
    week.setText(1, third, QStringLiteral("12:20-13:55"));
    week.setLesson(tuesday, third, Lesson(subjectCell, roomCell));
    return week;
}

Week changed(Week week, int col, int row, const QString &text)
{
    week.setText(col, row, text);
    return week;
}

const QString slot = QStringLiteral("Вторник, 3 пара, 12:20–13:55: ");

} // namespace

void tst_slotspeech::cellIsSaid_data()
{
    QTest::addColumn<Week>("week");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");

    const Week physics = weekWith(QStringLiteral("Физика - лекция"), QStringLiteral("301"));
    QTest::newRow("a lesson and its room")
        << physics << subject << third << slot + QStringLiteral("Физика - лекция, аудитория 301");
    QTest::newRow("the room cell of a lesson")
        << physics << room << third << slot + QStringLiteral("аудитория 301");
    QTest::newRow("an empty slot")
        << weekWith({}, {}) << subject << third << slot + QStringLiteral("нет занятия");
    QTest::newRow("the room cell of an empty slot")
        << weekWith({}, {}) << room << third << slot + QStringLiteral("нет занятия");
    QTest::newRow("blanks only are no lesson")
        << weekWith(QStringLiteral("   "), QStringLiteral(" ")) << subject << third
        << slot + QStringLiteral("нет занятия");
    QTest::newRow("a lesson without a room")
        << weekWith(QStringLiteral("Физика - лекция"), {}) << subject << third
        << slot + QStringLiteral("Физика - лекция");
    QTest::newRow("its room cell says the room is missing")
        << weekWith(QStringLiteral("Физика - лекция"), {}) << room << third
        << slot + QStringLiteral("аудитория не указана");
    QTest::newRow("a lesson without a type is its subject")
        << weekWith(QStringLiteral("Физика - "), QStringLiteral("301")) << subject << third
        << slot + QStringLiteral("Физика, аудитория 301");
    QTest::newRow("a room alone") << weekWith({}, QStringLiteral("301")) << subject << third
                                  << slot + QStringLiteral("аудитория 301");
    QTest::newRow("line breaks are said as blanks")
        << weekWith(QStringLiteral("Физика\r\nлекция"), QStringLiteral("301\n302")) << subject
        << third << slot + QStringLiteral("Физика лекция, аудитория 301 302");
    QTest::newRow("a day without a heading")
        << changed(physics, subject, 0, {}) << room << third
        << QStringLiteral("без названия, 3 пара, 12:20–13:55: аудитория 301");
    QTest::newRow("a slot without a time")
        << changed(physics, 1, third, QStringLiteral("  ")) << subject << third
        << QStringLiteral("Вторник, 3 пара, время не указано: Физика - лекция, аудитория 301");
    QTest::newRow("a time that is no time is said as written")
        << changed(physics, 1, third, QStringLiteral("после обеда")) << room << third
        << QStringLiteral("Вторник, 3 пара, после обеда: аудитория 301");
    QTest::newRow("a time with dots and blanks")
        << changed(physics, 1, third, QStringLiteral("08.05 -  9.40")) << room << third
        << QStringLiteral("Вторник, 3 пара, 8:05–9:40: аудитория 301");

    QTest::newRow("a day heading") << physics << subject << 0 << QStringLiteral("Вторник");
    QTest::newRow("a room heading") << physics << room << 0 << QStringLiteral("Вторник, Ауд.");
    QTest::newRow("an empty heading")
        << changed(physics, room, 0, {}) << room << 0 << QStringLiteral("Вторник, без названия");
    QTest::newRow("the corner") << physics << 0 << 0 << QStringLiteral("№");
    QTest::newRow("an empty corner")
        << changed(physics, 1, 0, {}) << 1 << 0 << QStringLiteral("без названия");
    QTest::newRow("a slot label") << physics << 0 << third << QStringLiteral("3");
    QTest::newRow("an empty slot label")
        << changed(physics, 0, third, {}) << 0 << third << QStringLiteral("без названия");
    QTest::newRow("a time label") << physics << 1 << third << QStringLiteral("12:20–13:55");
    QTest::newRow("an empty time label")
        << changed(physics, 1, third, {}) << 1 << third << QStringLiteral("время не указано");
    QTest::newRow("outside the grid") << physics << TimetableLayout::cols << third << QString();
}

void tst_slotspeech::cellIsSaid()
{
    QFETCH(Week, week);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, name);
    const SlotSpeech::Words words = SlotSpeech::of(week, col, row);
    QCOMPARE(words.name, name);
    QCOMPARE(words.description, QString()); // one week: nothing more to say
}

void tst_slotspeech::longCellIsCut()
{
    const QString megabyte(1 << 20, u'Ж');
    const Week week = weekWith(megabyte + QStringLiteral(" - лекция"), megabyte);
    for (const int col : {subject, room}) {
        const QString name = SlotSpeech::of(week, col, third).name;
        QVERIFY(name.startsWith(slot));
        QVERIFY2(name.size() < slot.size() + 3 * SlotSpeech::spokenChars,
                 qPrintable(QString::number(name.size())));
        QVERIFY(name.endsWith(QChar(0x2026)));
    }
}

void tst_slotspeech::otherWeekIsSaidWhereItDiffers_data()
{
    QTest::addColumn<Week>("shown");
    QTest::addColumn<Week>("other");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const QString numerator = QStringLiteral("числитель");
    const QString denominator = QStringLiteral("знаменатель");
    const Week physics = weekWith(QStringLiteral("Физика - лекция"), QStringLiteral("301"));
    const Week chemistry = weekWith(QStringLiteral("Химия - семинар"), QStringLiteral("205"));
    const Week empty = weekWith({}, {});
    const QString slot = QStringLiteral("Вторник, 3 пара, 12:20–13:55, ");
    QTest::newRow("another lesson")
        << physics << chemistry << numerator << subject << third
        << slot + QStringLiteral("числитель: Физика - лекция, аудитория 301")
        << QStringLiteral("знаменатель: Химия - семинар, аудитория 205");
    QTest::newRow("the same lesson")
        << physics << physics << numerator << subject << third
        << slot + QStringLiteral("числитель: Физика - лекция, аудитория 301") << QString();
    QTest::newRow("no lesson in the other week")
        << physics << empty << numerator << subject << third
        << slot + QStringLiteral("числитель: Физика - лекция, аудитория 301")
        << QStringLiteral("знаменатель: нет занятия");
    QTest::newRow("no lesson in the shown week") << empty << physics << numerator << room << third
                                                 << slot + QStringLiteral("числитель: нет занятия")
                                                 << QStringLiteral("знаменатель: аудитория 301");
    QTest::newRow("no lesson in either")
        << empty << empty << numerator << subject << third
        << slot + QStringLiteral("числитель: нет занятия") << QString();
    QTest::newRow("the знаменатель shown")
        << chemistry << physics << denominator << subject << third
        << slot + QStringLiteral("знаменатель: Химия - семинар, аудитория 205")
        << QStringLiteral("числитель: Физика - лекция, аудитория 301");
    QTest::newRow("another room, in the room cell")
        << physics << weekWith(QStringLiteral("Физика - лекция"), QStringLiteral("302"))
        << numerator << room << third << slot + QStringLiteral("числитель: аудитория 301")
        << QStringLiteral("знаменатель: аудитория 302");
    QTest::newRow("another lesson in the same room, in the room cell")
        << physics << weekWith(QStringLiteral("Химия - семинар"), QStringLiteral("301"))
        << numerator << room << third << slot + QStringLiteral("числитель: аудитория 301")
        << QString();
    QTest::newRow("texts said alike are the same lesson")
        << physics << weekWith(QStringLiteral("Физика -  лекция "), QStringLiteral(" 301"))
        << numerator << subject << third
        << slot + QStringLiteral("числитель: Физика - лекция, аудитория 301") << QString();
    // Headings and labels are the same in both weeks: said without a week.
    QTest::newRow("a heading") << physics << chemistry << numerator << subject << 0
                               << QStringLiteral("Вторник") << QString();
    QTest::newRow("a time label") << physics << chemistry << denominator << 1 << third
                                  << QStringLiteral("12:20–13:55") << QString();
}

void tst_slotspeech::otherWeekIsSaidWhereItDiffers()
{
    QFETCH(Week, shown);
    QFETCH(Week, other);
    QFETCH(QString, shownName);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, description);
    const QString otherName = shownName == QStringLiteral("числитель")
                                  ? QStringLiteral("знаменатель")
                                  : QStringLiteral("числитель");
    const SlotSpeech::Words words =
        SlotSpeech::of(shown, col, row, SlotSpeech::OtherWeek{shownName, otherName, other});
    QCOMPARE(words.name, name);
    QCOMPARE(words.description, description);
}

void tst_slotspeech::headersNameDaysAndSlots_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("name");
    QTest::newRow("a subject column") << Qt::Horizontal << subject << QStringLiteral("Вторник");
    QTest::newRow("a room column") << Qt::Horizontal << room << QStringLiteral("Вторник, Ауд.");
    QTest::newRow("the time column") << Qt::Horizontal << 1 << QStringLiteral("Время");
    QTest::newRow("a slot") << Qt::Vertical << third << QStringLiteral("3 пара, 12:20–13:55");
    QTest::newRow("the heading row") << Qt::Vertical << 0 << QStringLiteral("заголовки");
    QTest::newRow("past the last column") << Qt::Horizontal << TimetableLayout::cols << QString();
    QTest::newRow("past the last slot") << Qt::Vertical << TimetableLayout::rows << QString();
}

void tst_slotspeech::headersNameDaysAndSlots()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, section);
    QFETCH(QString, name);
    const Week week = weekWith({}, {});
    QCOMPARE(orientation == Qt::Horizontal ? SlotSpeech::columnHeader(week, section)
                                           : SlotSpeech::rowHeader(week, section),
             name);
}

void tst_slotspeech::modelTellsOfEveryChangedWord_data()
{
    QTest::addColumn<CellEdit>("edit");
    QTest::addColumn<QRect>("told"); // (col, row) corners

    const auto cells = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    using Layout = TimetableLayout;
    QTest::newRow("a subject: both cells of its slot")
        << CellEdit{subject, third, QStringLiteral("Химия - лекция")}
        << cells(subject, third, room, third);
    QTest::newRow("a room: both cells of its slot")
        << CellEdit{room, third, QStringLiteral("205")} << cells(subject, third, room, third);
    QTest::newRow("a day's heading: its whole day")
        << CellEdit{subject, 0, QStringLiteral("Вт")} << cells(subject, 0, room, Layout::lastSlot);
    QTest::newRow("a room heading: itself")
        << CellEdit{room, 0, QStringLiteral("Каб.")} << cells(room, 0, room, 0);
    QTest::newRow("a time: its whole row")
        << CellEdit{1, third, QStringLiteral("12:00-13:30")}
        << cells(1, third, Layout::cols - 1, third);
    QTest::newRow("a slot label: itself") << CellEdit{0, third, QStringLiteral("III")}
                                          << cells(0, third, 0, third);
}

void tst_slotspeech::modelTellsOfEveryChangedWord()
{
    QFETCH(CellEdit, edit);
    QFETCH(QRect, told);
    WeekModel model;
    QAbstractItemModelTester checker(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setWeek(weekWith(QStringLiteral("Физика - лекция"), QStringLiteral("301")),
                  ChangeKind::Load);
    const auto words = [&model] {
        QStringList all;
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            for (int row = 0; row < TimetableLayout::rows; ++row)
                all.append(model.index(row, col).data(Qt::AccessibleTextRole).toString());
        }
        for (int col = 0; col < TimetableLayout::cols; ++col)
            all.append(model.headerData(col, Qt::Horizontal, Qt::AccessibleTextRole).toString());
        for (int row = 0; row < TimetableLayout::rows; ++row)
            all.append(model.headerData(row, Qt::Vertical, Qt::AccessibleTextRole).toString());
        return all;
    };
    const QStringList before = words();
    QSignalSpy cellsTold(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headersTold(&model, &QAbstractItemModel::headerDataChanged);

    model.apply({edit}, ChangeKind::Lesson);

    QCOMPARE(cellsTold.size(), 1);
    const QModelIndex first = cellsTold.first().at(0).toModelIndex();
    const QModelIndex last = cellsTold.first().at(1).toModelIndex();
    QCOMPARE(QRect(QPoint(first.column(), first.row()), QPoint(last.column(), last.row())), told);
    QVERIFY(cellsTold.first().at(2).value<QList<int>>().contains(Qt::AccessibleTextRole));
    // Every word that changed, a header's included, is within what the views were told.
    const QStringList after = words();
    const int cellCount = TimetableLayout::cells;
    for (int i = 0; i < after.size(); ++i) {
        if (after.at(i) == before.at(i))
            continue;
        if (i < cellCount) {
            const QPoint cell(TimetableLayout::colOfItem(i), TimetableLayout::rowOfItem(i));
            QVERIFY2(told.contains(cell), qPrintable(after.at(i)));
            continue;
        }
        const bool column = i < cellCount + TimetableLayout::cols;
        const int section = column ? i - cellCount : i - cellCount - TimetableLayout::cols;
        const bool heard = std::any_of(headersTold.begin(), headersTold.end(), [&](const auto &args) {
            return args.at(0).template value<Qt::Orientation>() ==
                       (column ? Qt::Horizontal : Qt::Vertical) &&
                   args.at(1).toInt() <= section && section <= args.at(2).toInt();
        });
        QVERIFY2(heard, qPrintable(after.at(i)));
    }
    // The model says what SlotSpeech says.
    QCOMPARE(model.index(third, subject).data(Qt::AccessibleTextRole).toString(),
             SlotSpeech::of(model.week(), subject, third).name);
}

void tst_slotspeech::pairedWeeksTellOfEachOther()
{
    WeekModel first;
    WeekModel second;
    QAbstractItemModelTester checker(&first,
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Week physics = weekWith(QStringLiteral("Физика - лекция"), QStringLiteral("301"));
    first.setWeek(physics, ChangeKind::Load);
    second.setWeek(physics, ChangeKind::Load);
    QSignalSpy told(&first, &QAbstractItemModel::dataChanged);
    const auto toldCells = [&told] {
        const QModelIndex from = told.last().at(0).toModelIndex();
        const QModelIndex to = told.last().at(1).toModelIndex();
        return QRect(QPoint(from.column(), from.row()), QPoint(to.column(), to.row()));
    };
    const auto said = [&first](int col, int role) {
        return first.index(third, col).data(role).toString();
    };
    const QRect allSlots(QPoint(TimetableLayout::fixedCols, TimetableLayout::firstSlot),
                         QPoint(TimetableLayout::cols - 1, TimetableLayout::lastSlot));
    const QString numerator = QStringLiteral("числитель");
    const QString denominator = QStringLiteral("знаменатель");

    // Paired: every slot's words name the week.
    first.setOtherWeek(&second, numerator, denominator);
    QCOMPARE(told.size(), 1);
    QCOMPARE(toldCells(), allSlots);
    QCOMPARE(
        said(subject, Qt::AccessibleTextRole),
        QStringLiteral("Вторник, 3 пара, 12:20–13:55, числитель: Физика - лекция, аудитория 301"));
    QCOMPARE(said(subject, Qt::AccessibleDescriptionRole), QString());

    // A lesson changed in the other week: this week's cells of its slot are told, words only.
    second.apply({CellEdit{subject, third, QStringLiteral("Химия - семинар")}}, ChangeKind::Lesson);
    QCOMPARE(told.size(), 2);
    QCOMPARE(toldCells(), QRect(QPoint(subject, third), QPoint(room, third)));
    const auto roles = told.last().at(2).value<QList<int>>();
    QVERIFY(roles.contains(Qt::AccessibleDescriptionRole));
    QVERIFY(!roles.contains(Qt::DisplayRole));
    QCOMPARE(said(subject, Qt::AccessibleDescriptionRole),
             QStringLiteral("знаменатель: Химия - семинар, аудитория 301"));
    QCOMPARE(said(room, Qt::AccessibleDescriptionRole), QString()); // the same room
    QCOMPARE(first.index(third, subject).data().toString(), QStringLiteral("Физика - лекция"));

    // What the other week's headings say is this week's business alone; pairing again alike
    // changes nothing.
    second.apply({CellEdit{subject, 0, QStringLiteral("Вт")}}, ChangeKind::Lesson);
    first.setOtherWeek(&second, numerator, denominator);
    QCOMPARE(told.size(), 2);

    // One week again: its words, every slot told, and the other week no longer followed.
    first.setOtherWeek(nullptr);
    QCOMPARE(told.size(), 3);
    QCOMPARE(toldCells(), allSlots);
    QCOMPARE(said(subject, Qt::AccessibleTextRole),
             QStringLiteral("Вторник, 3 пара, 12:20–13:55: Физика - лекция, аудитория 301"));
    QCOMPARE(said(subject, Qt::AccessibleDescriptionRole), QString());
    second.apply({CellEdit{room, third, QStringLiteral("205")}}, ChangeKind::Lesson);
    QCOMPARE(told.size(), 3);
}

QTEST_APPLESS_MAIN(tst_slotspeech)
#include "tst_slotspeech.moc"
