#pragma once

class GroupTimetable;

// "Сохранить": asks what must be asked before file.txt is replaced (a file that could not be
// read, one another program changed, lines after the 112th that would go), writes the group's
// week, says "Сохранено", and keeps the subjects' colours in the group's settings. Every
// failure is told in a box; a folder renamed, moved or deleted while open is named, and nothing
// is written where it was.
class SaveCommand {
public:
    // `group` outlives the command.
    explicit SaveCommand(GroupTimetable *group);

    // True when file.txt was written.
    bool run();

private:
    GroupTimetable *m_group;
};
