#pragma once

#include "rooms/RoomClash.h"
#include "rooms/RoomGroup.h"

#include <QList>

// Which rooms two groups would hold at once. A clash is two lessons of two groups whose rooms
// are one (RoomName), whose slots overlap on each group's own clock, and which take place on a
// common date. Not a clash: a slot without a room, one subject cell in one room at one time
// (a lecture the groups attend together), lessons in weeks of the cycle that never meet.
class RoomCheck {
public:
    // Each clash once, a lesson met in both weeks of the cycle said once. In order: the open
    // group's first, then by the groups' titles as a person sorts them (numbers by their value),
    // the day, the first group's slot and the second's; in each clash the group sorted first is
    // `first`.
    static QList<RoomClash> clashes(const QList<RoomGroup> &groups);
};
