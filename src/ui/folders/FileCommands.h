#pragma once

#include "folders/FolderSwitcher.h"

#include <QObject>

class FileMenu;
class GroupTimetable;
class QAction;
class QMenuBar;
class QWidget;

// The "&Файл" menu wired to the open group: a new group, another folder and the recent ones,
// printing, and the exports, each run by its command class on the group's document.
class FileCommands : public QObject {
    Q_OBJECT

public:
    // What the commands need of the window besides the group: the save that Да asks for, the
    // recovery copy put on disk before a risky moment, the changes given up, and the load of
    // another folder.
    struct Window {
        std::function<bool()> save;
        std::function<void()> keep;
        std::function<void()> discard;
        std::function<Outcome(const QString &)> load;
    };

    // The menu goes into `bar` after the menu of `after`; `group` and `window` outlive it.
    FileCommands(QMenuBar *bar, QAction *after, GroupTimetable *group, Window hooks,
                 QWidget *window);

    FileMenu *menu() const { return m_menu; }
    FolderSwitcher *folders() const { return m_folders; }

private:
    FileMenu *m_menu;
    FolderSwitcher *m_folders;
};
