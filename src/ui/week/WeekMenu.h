#pragma once

#include <QObject>

class GroupTimetable;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class WeekCommands;

// The "&Неделя" menu: "Две недели (числитель и знаменатель)", the choice of the week shown
// (Ctrl+1, Ctrl+2), copying the current slot's lesson across or into both weeks, and the term.
// It follows the group: the choice and the commands of two weeks are on only with two weeks.
class WeekMenu : public QObject {
    Q_OBJECT

public:
    // Added to `bar` after its menus so far; everything given outlives the menu.
    WeekMenu(QMenuBar *bar, GroupTimetable *group, WeekCommands *commands,
             QObject *parent = nullptr);

    QMenu *menu() const { return mnuweek; }
    // A command of another feature, at the end of the menu behind a separator of its own.
    void addAtEnd(QAction *action);

signals:
    // "Семестр…" was chosen.
    void termRequested();

private:
    void follow();

    GroupTimetable *m_group;
    QMenu *mnuweek = nullptr;
    QAction *mnutwoweeks = nullptr;
    QAction *mnunumerator = nullptr;
    QAction *mnudenominator = nullptr;
    QAction *mnucopyweek = nullptr;
    QAction *mnuweekly = nullptr;
    QAction *mnuterm = nullptr;
    QActionGroup *m_choice = nullptr;
};
