#pragma once

#include "timetable/CellChange.h"
#include "timetable/ChangeKind.h"

#include <QList>
#include <QMetaType>

// One change of the timetable as a whole: its kind and every cell whose text it replaced, in
// the order they were written. Cells written with the text they already held are not in it.
struct CellChanges {
    ChangeKind kind = ChangeKind::Load;
    QList<CellChange> cells;
};

Q_DECLARE_METATYPE(CellChanges)
