#pragma once

#include <QString>
#include <functional>

class FolderSwitcher;

// "Файл → Новая группа…": asks for the name of a new folder beside the open group's, refuses a
// name that is taken or is no folder's name (and asks again), then makes the folder from the
// open group (NewGroupFolder) and opens it as another folder is opened, after the usual
// question about unsaved changes.
class NewGroupCommand {
public:
    using FolderSource = std::function<QString()>;

    // `switcher` outlives the command; `folder` gives the open group's folder.
    NewGroupCommand(FolderSwitcher *switcher, FolderSource folder);

    // True when the new group is open.
    bool run();

    static QString title(); // "Новая группа"
    // The prompt's text, naming the folder the new one goes into.
    static QString question(const QString &parent);

private:
    FolderSwitcher *m_switcher;
    FolderSource m_folder;
};
