#pragma once

#include "shared/Outcome.h"

#include <QString>

// A new group's folder, made beside an open group's from it: copies of its three lists, its
// timetable's headings, slot labels and times without any lesson, and an id of its own in its
// settings. Nothing else of the open group is copied.
class NewGroupFolder {
public:
    // Where a folder called `name` beside the group in `from` would be.
    static QString pathFor(const QString &from, const QString &name);

    // Success when `name` (without blanks at its ends) can name a new folder beside `from`;
    // otherwise why not: it is empty, is not one folder's name, or is taken.
    static Outcome check(const QString &from, const QString &name);

    // Makes the folder. Fails, leaving nothing of the new folder behind, when the name is
    // refused, a file of the open group cannot be read or a file cannot be written.
    static Outcome create(const QString &from, const QString &name);
};
