#pragma once

#include <QString>
#include <QStringList>

// `zorvel --check-rooms [ПАПКА…]`: the room check with no window. The folders are only read.
class CommandLineRooms {
public:
    struct Result {
        // CommandLine::Clash when a room holds two groups at once, else Failure when a folder
        // could not be read, else Success.
        int exitCode = 0;
        QStringList lines;    // for standard output: the clashes, one a line, or that there is none
        QStringList messages; // for standard error: the folders that could not be read
    };

    // The groups in `folders`; none named: the group in `currentFolder` and those beside it.
    // A folder named that is no group's is said, as one that cannot be read is; the folders
    // found beside are passed over without a word when they hold no group.
    static Result run(const QStringList &folders, const QString &currentFolder);
};
