#pragma once

#include <QWidget>

class GroupTimetable;
class QPushButton;
class WeekCommands;

// The two-part switch "Числитель | Знаменатель" beside the window's buttons: which week the
// grid shows. Shown only while the group has two weeks.
class WeekSwitch : public QWidget {
    Q_OBJECT

public:
    // Both outlive the switch.
    WeekSwitch(GroupTimetable *group, WeekCommands *commands, QWidget *parent = nullptr);

    QPushButton *button(int week) const;

private:
    void follow();

    GroupTimetable *m_group;
    QPushButton *m_first = nullptr;
    QPushButton *m_second = nullptr;
};
