#pragma once

#include "rooms/RoomClash.h"

#include <QString>

// A clash as one Russian line, for a list or the command line:
//
//     Понедельник: ИВТ-1, 2 пара (10:10-11:40), «Физика - лекция», аудитория «101» —
//     ИВТ-2 (знаменатель), 2 пара (10:00-11:30), «Химия - практика», аудитория «ауд. 101»
//
// (one line). A group with two weeks says in which of them the clash comes.
class RoomClashText {
public:
    static QString line(const RoomClash &clash);
    // "ИВТ-2 (знаменатель), 2 пара (10:00-11:30), «Химия - практика», аудитория «ауд. 101»"
    static QString side(const RoomClash::Side &side);
    // "Понедельник" ... "Воскресенье" for 1 ... 7.
    static QString dayName(int day);
    // "числитель", "знаменатель", "каждую неделю"; empty for a group with one week.
    static QString weeks(const RoomClash::Side &side);
};
