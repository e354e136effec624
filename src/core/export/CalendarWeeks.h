#pragma once

#include "export/IcsWriter.h"

#include <QList>

class Week;

// A group's weeks as the calendar repeats them. With one week every lesson is weekly. With two,
// a lesson the same in both weeks — the same subject cell and room over the same run of slots
// of the same day — is one weekly event; every other lesson belongs to its own week and comes
// every other week, so that a lesson of one week only is not doubled and a lesson that differs
// between the weeks is each week's own.
class CalendarWeeks {
public:
    // `numerator` is file.txt's week, `denominator` file2.txt's; the first of the result
    // holds what both share, then each week's own.
    static QList<IcsWriter::TermWeek> two(const Week &numerator, const Week &denominator);
};
