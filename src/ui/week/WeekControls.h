#pragma once

#include <QObject>

class FlexGrid;
class GroupTimetable;
class QMenuBar;
class QWidget;
class WeekCommands;
class WeekMenu;
class WeekSwitch;

// Everything of the two alternating weeks in the timetable window: the "&Неделя" menu, the
// switch beside the buttons, the marks of the slots that differ, the grid showing the week
// chosen, and the week the term says is now shown after each load.
class WeekControls : public QObject {
    Q_OBJECT

public:
    // The menu goes at the end of `bar`, the switch into `client`; all outlive the controls.
    WeekControls(QMenuBar *bar, QWidget *client, FlexGrid *grid, GroupTimetable *group,
                 QObject *parent = nullptr);

    WeekCommands *commands() const { return m_commands; }
    WeekMenu *menu() const { return m_menu; }
    WeekSwitch *weekSwitch() const { return m_switch; }

private:
    WeekCommands *m_commands;
    WeekMenu *m_menu;
    WeekSwitch *m_switch;
};
