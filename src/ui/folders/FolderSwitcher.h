#pragma once

#include "folders/RecentFolders.h"
#include "shared/Outcome.h"

#include <QObject>
#include <QString>

#include <functional>

// Opening another folder while the program runs: the timetable of the folder being left is
// saved or given up as the user answers, then the new folder is loaded as at start-up. The
// process's current folder is never changed: the open group's folder is a value.
class FolderSwitcher : public QObject {
    Q_OBJECT

public:
    // What the switcher needs of the window.
    struct Window {
        std::function<QString()> folder; // the open group's folder
        std::function<bool()> unsaved;   // the week holds changes file.txt does not
        std::function<bool()> save;      // true only when file.txt was written
        std::function<void()> discard;   // the changes are given up (may be empty)
        std::function<void()> keep;      // the recovery copy written now (may be empty)
        std::function<Outcome(const QString &)> load; // the load step, of the folder given
    };

    FolderSwitcher(Window window, const RecentFolders &recent, QObject *parent = nullptr);

    // "Открыть папку…": the folder chooser, starting at the open group's folder.
    void chooseFolder();
    // A folder from "Недавние папки": one that is gone is dropped from the list, with a box.
    void openRecent(const QString &folder);
    // Makes `folder` the open one; false when the program stays where it was.
    bool open(const QString &folder);
    // The same for a folder that `make` makes once the folder left is saved or given up; a
    // failure to make it is told in a box, and the program stays where it was.
    bool openNew(const QString &folder, const std::function<Outcome()> &make);

    static QString chooserTitle(); // "Открыть папку"

signals:
    // After another folder is loaded; what belonged to the folder left (undo steps, say)
    // ends here.
    void folderChanged(const QString &folder);

private:
    enum class Leaving { Stay, Go, GiveUp };
    // The question about unsaved changes, and the save that Да asks for.
    Leaving leaveCurrent();
    // Loads `folder`; the changes are given up only once it is known to be there.
    bool enter(const QString &folder, Leaving leaving);

    Window m_window;
    RecentFolders m_recent;
};
