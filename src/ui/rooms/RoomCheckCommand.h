#pragma once

#include "folders/RecentFolders.h"
#include "rooms/RoomCheckChoice.h"
#include "rooms/RoomClash.h"

#include <QObject>
#include <QPointer>

class FlexGrid;
class FolderSwitcher;
class GroupTimetable;
class QAction;
class QWidget;
class RoomCheckDialog;
class RoomClashMarks;

// "Проверить аудитории…": opens the room check's dialog over the window and starts a check;
// its clashes are marked in the grid (RoomClashMarks), and a row of the result opens its
// group at its slot through the folder switch, with the usual question about unsaved changes.
// The action is the menu's to hold; this owns it.
class RoomCheckCommand : public QObject {
    Q_OBJECT

public:
    // Everything given outlives the command, which lives as the window's child.
    RoomCheckCommand(GroupTimetable *group, FlexGrid *grid, FolderSwitcher *folders,
                     QWidget *window, const RecentFolders &recent = RecentFolders(),
                     const RoomCheckChoice &choice = RoomCheckChoice());

    QAction *action() const { return mnurooms; }
    // Made at the first use.
    RoomCheckDialog *dialog() const;
    RoomClashMarks *marks() const { return m_marks; }

    // The dialog shown and a check started.
    void run();
    // Opens the group in `folder` (the open one or another) with its slot `slot` of `day`
    // current, showing the week `weeks` names (a clash of every week leaves the week shown);
    // false when the program stays where it was.
    bool openSlot(const QString &folder, int day, int slot,
                  RoomClash::Weeks weeks = RoomClash::Weeks::Every);

private:
    GroupTimetable *m_group;
    FlexGrid *m_grid;
    FolderSwitcher *m_folders;
    QWidget *m_window;
    RecentFolders m_recent;
    RoomCheckChoice m_choice;
    QAction *mnurooms;
    RoomClashMarks *m_marks;
    QPointer<RoomCheckDialog> m_dialog;
};
