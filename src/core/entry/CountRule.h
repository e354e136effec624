#pragma once

#include "timetable/TimetableLayout.h"

#include <QString>
#include <optional>

// How many consecutive slots a lesson may take when it starts at slot `py`.
class CountRule {
public:
    // A whole number from 0 to 255, blanks around it allowed; nothing otherwise.
    static std::optional<int> parse(const QString &text);

    // The slots from `py` down to the last slot, both included.
    static constexpr int mostThatFit(int py) { return TimetableLayout::lastSlot + 1 - py; }
    // The count the prompt names as the bound to stay below.
    static constexpr int firstTooMany(int py) { return mostThatFit(py) + 1; }

    // 0 always fits; otherwise the lesson must end at the last slot at the latest.
    static constexpr bool fits(int kolvo, int py) { return kolvo == 0 || kolvo <= mostThatFit(py); }
};
