#pragma once

#include "shared/Outcome.h"

#include <QString>

// A group's folder, as the program names it: by its path, never by making it the process's
// current folder.
class WorkFolder {
public:
    // Success when `path` names a folder; otherwise the reason, naming the path.
    static Outcome check(const QString &path);

    // Success when the folder opened at `path` is still there; otherwise why nothing can be
    // written in it: it was renamed, moved or deleted since it was opened.
    static Outcome stillThere(const QString &path);

    // The folder's one spelling, by which the recent list, the recovery copies and the calendar
    // know it: the real path with links resolved, or, for a folder that is gone, the clean
    // absolute path.
    static QString canonical(const QString &path);
};
