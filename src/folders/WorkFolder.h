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
};
