#pragma once

#include <QString>

// A room as the check compares it: "ауд.101", "Ауд. 101", " 101 " and "аудитория 101" are one
// room, since people type the word or leave it out as they please.
class RoomName {
public:
    // Blanks trimmed and runs of them made one, the case folded, and a leading "ауд" or
    // "аудитория" (with a dot or a blank after it, or a digit) taken off. Empty for a slot
    // without a room, and for a cell that holds the word alone.
    static QString key(const QString &room);
};
