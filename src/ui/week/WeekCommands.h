#pragma once

#include <QObject>

class FlexGrid;
class GroupTimetable;
class QDate;
class QWidget;

// The commands of the two alternating weeks: turning the second week on and off, showing
// either week, copying the current slot's lesson across, and the term that tells which week is
// now. Each change is one step of the undo history; nothing is written before a save, except
// the term, which the group's settings keep at the dialog's OK.
class WeekCommands : public QObject {
    Q_OBJECT

public:
    // Both outlive the commands.
    WeekCommands(GroupTimetable *group, FlexGrid *grid, QObject *parent = nullptr);

    // On: the second week becomes a copy of the first. Off, when the weeks differ, asks which
    // to keep ("Да" the числитель, "Нет" the знаменатель, "Отмена" nothing). False when nothing
    // changed.
    bool setTwoWeeks(bool on);
    void show(int week);
    // The current slot's lesson (subject and room) into the other week.
    void copyToOtherWeek();
    // The current slot's lesson in both weeks: the shown week's, or, where the shown week has
    // none there, the other week's.
    void makeWeekly();
    // "Семестр…": the term dialog, whose choice the group keeps.
    void editTerm();
    // The week the term says is now (on `today`), if the group has two weeks and a term.
    void showCurrentWeek(const QDate &today);

private:
    // The current cell's slot as subject and room column and row; false on a fixed cell.
    bool currentSlot(int *subjectCol, int *roomCol, int *row) const;
    void copySlot(int from, int to);

    GroupTimetable *m_group;
    FlexGrid *m_grid;
};
