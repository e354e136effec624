#pragma once

#include "shared/Outcome.h"

#include <QString>

// The folder the program works in: its four files are read and written in the current folder.
class WorkFolder {
public:
    // Success when `path` names a folder; otherwise the reason, naming the path.
    static Outcome check(const QString &path);

    // Makes `path` the current folder, after the same check.
    static Outcome enter(const QString &path);

    // The folder's one spelling, by which the recent list, the recovery copies and the calendar
    // know it: the real path with links resolved, or, for a folder that is gone, the clean
    // absolute path.
    static QString canonical(const QString &path);
};
