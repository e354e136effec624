// The names the undo history gives its steps: the kind of change, the lesson, and its place.
#include "edit/StepName.h"
#include "timetable/Week.h"

#include <QTest>

Q_DECLARE_METATYPE(ChangeKind)

namespace {

CellChange cell(int col, int row, const QString &oldText, const QString &newText)
{
    return CellChange{col, row, oldText, newText};
}

} // namespace

class StepNameTest : public QObject {
    Q_OBJECT

private slots:
    void nameSaysWhatAndWhere_data();
    void nameSaysWhatAndWhere();
};

void StepNameTest::nameSaysWhatAndWhere_data()
{
    QTest::addColumn<ChangeKind>("kind");
    QTest::addColumn<QList<CellChange>>("cells"); // in the order written
    QTest::addColumn<QString>("name");

    const QString physics = QStringLiteral("Физика - лекция");
    const QString room = QStringLiteral("101");
    // Monday is columns 2 and 3, Tuesday 4 and 5 (headings of the new timetable).
    QTest::newRow("a lesson in one slot")
        << ChangeKind::Lesson
        << QList<CellChange>{cell(2, 3, QString(), physics), cell(3, 3, QString(), room)}
        << QStringLiteral("занятие «Физика - лекция», Понедельник 3 пара");
    QTest::newRow("a lesson over three slots")
        << ChangeKind::Lesson
        << QList<CellChange>{cell(4, 2, QString(), physics), cell(5, 2, QString(), room),
                             cell(4, 3, QString(), physics), cell(5, 3, QString(), room),
                             cell(4, 4, QString(), physics), cell(5, 4, QString(), room)}
        << QStringLiteral("занятие «Физика - лекция», Вторник 2–4 пары");
    // The first slot already held the lesson: the name says what the step changes.
    QTest::newRow("a lesson whose first slot stayed")
        << ChangeKind::Lesson
        << QList<CellChange>{cell(2, 5, QString(), physics), cell(3, 5, QString(), room)}
        << QStringLiteral("занятие «Физика - лекция», Понедельник 5 пара");
    QTest::newRow("a lesson with only a room changed")
        << ChangeKind::Lesson << QList<CellChange>{cell(3, 1, QString(), room)}
        << QStringLiteral("занятие, Понедельник 1 пара");
    QTest::newRow("the clear") << ChangeKind::Clear
                               << QList<CellChange>{cell(2, 1, physics, QString())}
                               << QStringLiteral("очистка");
    QTest::newRow("a delete names the lesson that was there")
        << ChangeKind::Delete
        << QList<CellChange>{cell(3, 6, room, QString()), cell(2, 6, physics, QString())}
        << QStringLiteral("удаление занятия «Физика - лекция», Понедельник 6 пара");
    QTest::newRow("a paste names the lesson written")
        << ChangeKind::Paste << QList<CellChange>{cell(14, 6, QString(), physics)}
        << QStringLiteral("вставка занятия «Физика - лекция», Воскресенье 6 пара");
    QTest::newRow("a move from one slot to another")
        << ChangeKind::Move
        << QList<CellChange>{cell(2, 1, physics, QString()), cell(3, 1, room, QString()),
                             cell(6, 2, QStringLiteral("Химия - лаб."), physics),
                             cell(7, 2, QString(), room)}
        << QStringLiteral("перенос занятия «Физика - лекция», Понедельник 1 пара → Среда 2 пара");
    // The slot reached held the same lesson: only the slot left changed.
    QTest::newRow("a move onto the same lesson")
        << ChangeKind::Move << QList<CellChange>{cell(2, 1, physics, QString())}
        << QStringLiteral("перенос занятия «Физика - лекция», Понедельник 1 пара");
    QTest::newRow("a long subject is cut")
        << ChangeKind::Paste << QList<CellChange>{cell(2, 1, QString(), QString(100, QChar(u'ж')))}
        << QStringLiteral("вставка занятия «%1…», Понедельник 1 пара")
               .arg(QString(40, QChar(u'ж')));
    QTest::newRow("an emoji across the cut goes whole")
        << ChangeKind::Paste
        << QList<CellChange>{cell(2, 1, QString(),
                                  QString(39, QChar(u'ж')) + QStringLiteral("\U0001F600 - лекция"))}
        << QStringLiteral("вставка занятия «%1…», Понедельник 1 пара")
               .arg(QString(39, QChar(u'ж')));
    QTest::newRow("line breaks and tabs show as blanks")
        << ChangeKind::Paste
        << QList<CellChange>{cell(2, 1, QString(), QStringLiteral("Физика\nлекция\tвторая"))}
        << QStringLiteral("вставка занятия «Физика лекция вторая», Понедельник 1 пара");
    QTest::newRow("a load is no step")
        << ChangeKind::Load << QList<CellChange>{cell(2, 1, QString(), physics)} << QString();
    QTest::newRow("an undo is no step")
        << ChangeKind::Undo << QList<CellChange>{cell(2, 1, physics, QString())} << QString();
    QTest::newRow("a redo is no step")
        << ChangeKind::Redo << QList<CellChange>{cell(2, 1, QString(), physics)} << QString();
}

void StepNameTest::nameSaysWhatAndWhere()
{
    QFETCH(ChangeKind, kind);
    QFETCH(QList<CellChange>, cells);
    QFETCH(QString, name);
    Week after = Week::newTimetable();
    for (const CellChange &change : cells)
        after.setText(change.col, change.row, change.newText);

    QCOMPARE(StepName::of(CellChanges{kind, cells}, after), name);
}

QTEST_GUILESS_MAIN(StepNameTest)
#include "tst_stepname.moc"
