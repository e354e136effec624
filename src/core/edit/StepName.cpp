#include "edit/StepName.h"

#include "shared/ShortText.h"

#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QList>

namespace {

struct Slot {
    int day = 0;
    int row = 0;
    friend bool operator==(const Slot &a, const Slot &b)
    {
        return a.day == b.day && a.row == b.row;
    }
};

// The slots a change wrote, in the order it wrote them.
QList<Slot> touchedSlots(const QList<CellChange> &cells)
{
    QList<Slot> touched;
    for (const CellChange &cell : cells) {
        if (TimetableLayout::isFixed(cell.col, cell.row))
            continue;
        const Slot slot{Week::dayOfCol(cell.col), cell.row};
        if (!touched.contains(slot))
            touched.append(slot);
    }
    return touched;
}

// A cell's text as one short line.
QString shown(const QString &text)
{
    return ShortText::of(text, StepName::shownChars, ShortText::Lines::AsBlanks);
}

QString quoted(const QString &subjectCell)
{
    return subjectCell.isEmpty() ? QString()
                                 : QStringLiteral(" «") + shown(subjectCell) + QStringLiteral("»");
}

// "Понедельник 3 пара", "Понедельник 3–4 пары"; without a heading only the slots.
QString place(const Week &week, int day, int firstRow, int lastRow)
{
    const QString numbers = firstRow == lastRow
                                ? QStringLiteral("%1 пара").arg(firstRow)
                                : QStringLiteral("%1–%2 пары").arg(firstRow).arg(lastRow);
    const QString heading = shown(week.dayHeading(day));
    return heading.isEmpty() ? numbers : heading + QLatin1Char(' ') + numbers;
}

QString place(const Week &week, const Slot &slot)
{
    return place(week, slot.day, slot.row, slot.row);
}

} // namespace

QString StepName::of(const CellChanges &changes, const Week &after, bool twoWeeksAfter)
{
    if (changes.weeksToggled)
        return twoWeeksAfter ? QStringLiteral("две недели") : QStringLiteral("одна неделя");
    Week before = after;
    for (const CellChange &cell : changes.cells)
        before.setText(cell.col, cell.row, cell.oldText);
    const QList<Slot> touched = touchedSlots(changes.cells);

    switch (changes.kind) {
    case ChangeKind::Load:
    case ChangeKind::Undo:
    case ChangeKind::Redo:
        return QString();
    case ChangeKind::Clear:
        return QStringLiteral("очистка");
    case ChangeKind::Restore:
        return QStringLiteral("восстановление несохранённых изменений");
    case ChangeKind::Weeks:
        return QStringLiteral("занятие в другой неделе");
    default:
        break;
    }
    if (touched.isEmpty())
        return QStringLiteral("изменение расписания");

    const Slot first = touched.first();
    const Slot last = touched.last();
    switch (changes.kind) {
    case ChangeKind::Lesson: {
        // One lesson runs down one day: name its first and last slot written.
        int top = first.row;
        int bottom = first.row;
        for (const Slot &slot : touched) {
            if (slot.day == first.day) {
                top = qMin(top, slot.row);
                bottom = qMax(bottom, slot.row);
            }
        }
        return QStringLiteral("занятие") + quoted(after.lesson(first.day, top).subjectCell()) +
               QStringLiteral(", ") + place(after, first.day, top, bottom);
    }
    case ChangeKind::Delete:
        return QStringLiteral("удаление занятия") +
               quoted(before.lesson(first.day, first.row).subjectCell()) + QStringLiteral(", ") +
               place(after, first);
    case ChangeKind::Paste:
        return QStringLiteral("вставка занятия") +
               quoted(after.lesson(last.day, last.row).subjectCell()) + QStringLiteral(", ") +
               place(after, last);
    case ChangeKind::Move: {
        // The slot left comes first, the slot reached last.
        QString name = QStringLiteral("перенос занятия") +
                       quoted(before.lesson(first.day, first.row).subjectCell()) +
                       QStringLiteral(", ") + place(after, first);
        if (touched.size() > 1)
            name += QStringLiteral(" → ") + place(after, last);
        return name;
    }
    default:
        return QStringLiteral("изменение расписания");
    }
}
