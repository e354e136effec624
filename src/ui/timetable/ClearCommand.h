#pragma once

class FlexGrid;
class GroupTimetable;

// "Очистить": empties every slot of the week shown, one step of the undo history, and says
// so; with two weeks the box names the week ("Очищено: знаменатель"), the other stays whole.
class ClearCommand {
public:
    // Both outlive the command.
    ClearCommand(FlexGrid *grid, const GroupTimetable *group);

    void run();

private:
    FlexGrid *m_grid;
    const GroupTimetable *m_group;
};
