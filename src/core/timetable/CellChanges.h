#pragma once

#include "timetable/CellChange.h"
#include "timetable/ChangeKind.h"

#include <QList>
#include <QMetaType>

// One change of the timetable as a whole: its kind and every cell whose text it replaced, in
// the order they were written. Cells written with the text they already held are not in it.
// A group of two alternating weeks says which of them changed; a change that turned the second
// week on or off says so, and may replace no cell at all.
struct CellChanges {
    ChangeKind kind = ChangeKind::Load;
    QList<CellChange> cells;
    int week = 0; // 0: the first week (числитель), 1: the second (знаменатель)
    bool weeksToggled = false; // the group went from one week to two, or back
};

Q_DECLARE_METATYPE(CellChanges)
