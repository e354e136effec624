#pragma once

#include "shared/Result.h"
#include "timetable/Week.h"

#include <QString>

class GroupSettings;

// The rules of a group's second week that hold without a document open (the command line's
// export reads them too): where the second week lives, whether a group has one, and that its
// headings, slot labels and times are the first week's.
class TwoWeeks {
public:
    static QString secondFileName() { return QStringLiteral("file2.txt"); }
    // [weeks] two=true|false
    static QString section() { return QStringLiteral("weeks"); }
    static QString key() { return QStringLiteral("two"); }

    // Whether the group in `folder` with these settings has two weeks: as [weeks] two= says,
    // or, without the key, when file2.txt is there (`byFileOnly` then says so).
    static bool isOn(const GroupSettings &settings, const QString &folder,
                     bool *byFileOnly = nullptr);
    // The first week's headings, slot labels and times over the second's; true when any
    // differed.
    static bool takeFixedCells(Week &second, const Week &first);
    // The second week of a group as file2.txt holds it, with the first week's headings, labels
    // and times; the text of a failure when the file is missing or not whole.
    static Result<Week> readSecond(const QString &folder, const Week &first);
};
