#pragma once

#include <QObject>

class FlexGrid;
class GroupTimetable;

// Marks the slots whose lesson differs between the two weeks, in whichever week the grid
// shows: a corner triangle on the slot's cells, and a tool tip with the other week's lesson
// ("В знаменателе: Химия - лаб., 305", "В знаменателе: нет занятия").
class WeekMarks : public QObject {
    Q_OBJECT

public:
    // Both outlive the marks.
    WeekMarks(FlexGrid *grid, const GroupTimetable *group);

    // What the tool tip says of the other week's slot; empty where both weeks agree.
    static QString otherWeekText(const GroupTimetable &group, int day, int slot);

private:
    void mark();

    FlexGrid *m_grid;
    const GroupTimetable *m_group;
};
