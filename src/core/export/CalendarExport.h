#pragma once

#include "export/IcsWriter.h"
#include "shared/Outcome.h"

struct TermChoice;
class GroupSettings;

// One export of a group's calendar between the group's settings and the file, the same from
// the window and from the command line: the group's id and what its last export wrote go in,
// and once the file is written, what this one holds is remembered for the next.
class CalendarExport {
public:
    // `weeks` are the group's as the calendar repeats them (IcsWriter::everyWeek(),
    // CalendarWeeks::two()); which of two weeks a date falls in follows the group's term.
    // `title` names the calendar and, where the settings cannot be written, stands for the
    // group's id, so that it stays the same from run to run.
    static Result<IcsWriter::Calendar> write(const QList<IcsWriter::TermWeek> &weeks,
                                             const TermChoice &choice,
                                             GroupSettings *settings, const QString &title,
                                             const QDateTime &now);
    // After the file is written: the group keeps its id and what the calendar holds.
    static Outcome keep(GroupSettings *settings, const IcsWriter::Calendar &calendar);
    // The term chosen in the dialog, kept for the group's next exports.
    static Outcome keepTerm(GroupSettings *settings, const TermChoice &choice);
};
