#pragma once

#include "rooms/RoomClash.h"
#include "rooms/RoomGroup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One room check over groups' folders: each folder read as saved (GroupFolder), the open
// group as the window shows it, and their clashes (RoomCheck). Folders that hold no group are
// passed over; a group that cannot be read is skipped with its reason.
class RoomSurvey {
public:
    struct Skipped {
        QString folder;
        QString reason; // a whole sentence naming the file and why
    };

    struct Result {
        QList<RoomGroup> groups; // the groups compared, the open one among them
        QList<Skipped> skipped;
        QList<RoomClash> clashes;
        QStringList passedOver; // the folders that hold no group, canonical
    };

    // `open`, when given, stands for its folder whether or not `folders` name it.
    static Result run(const QStringList &folders, const std::optional<RoomGroup> &open = {});
};
