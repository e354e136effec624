#pragma once

#include "app/CommandLine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The export asked for on the command line: file.txt of a group's folder, read as it is on
// disk and never written, into a file in the format its name gives, in the group's colours.
// Nothing is modal: what the window would say in a box becomes a message for standard error,
// and no recovery copy is offered or written. A calendar takes the group's term and keeps its
// id and what it wrote in the group's settings, as in the window.
class CommandLineExport {
public:
    struct Result {
        int exitCode = 0;
        QStringList messages; // each a whole Russian sentence or two
    };

    // `folder` (the group's) and `line.exportFile` are absolute; `line` asks for the export.
    // Without --from and --to a calendar takes the group's term or the proposed one, which the
    // messages then name. `now` stamps a calendar and proposes that term. --week 1 or 2 exports
    // that week of a group of two (2 fails for a group of one); without it, the first week,
    // file.txt's.
    static Result run(const QString &folder, const CommandLine::Parsed &line, const QDateTime &now);
};
