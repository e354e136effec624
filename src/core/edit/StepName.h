#pragma once

#include "timetable/CellChanges.h"

#include <QString>

class Week;

// What the undo history calls a change, for "Отменить: …" and "Повторить: …": the kind, the
// lesson and where it stands, as in "занятие «Физика - лекция», Понедельник 3 пара".
class StepName {
public:
    // Texts in a name are cut to this length: a cell may hold far more than a menu can show.
    static constexpr int shownChars = 40;

    // `after` is the week changed, with the change made; `twoWeeksAfter`, whether the group
    // has two weeks then. Empty for a load, an undo and a redo, which are no steps.
    static QString of(const CellChanges &changes, const Week &after, bool twoWeeksAfter = false);
};
