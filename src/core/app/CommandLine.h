#pragma once

#include <QCommandLineOption>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What the program is asked to do by its command line: `zorvel [ПАПКА]`, the export
// `zorvel --export ФАЙЛ [--from ДАТА --to ДАТА] [--tz ПОЯС] [--no-holidays] [--week 1|2]
// [ПАПКА]`, the room check `zorvel --check-rooms [ПАПКА…]`, --help and --version. Every text it
// gives is its own, in Russian; Qt's parser only splits the arguments.
class CommandLine {
public:
    // The room check ends with 3 when a room holds two groups at once.
    enum ExitCode { Success = 0, Failure = 1, UsageFailure = 2, Clash = 3 };

    enum class Action {
        Run,         // open the window, in `folder` when one is given
        Export,      // write `exportFile` from the folder's file.txt, with no window
        CheckRooms,  // the room check over `folders` (none: the current folder's), no window
        Print,       // `text` on standard output, then end with Success
        UsageError,  // `text` on standard error, then end with UsageFailure
        FolderError, // `text` on standard error (and in a box unless exporting), then Failure
    };

    struct Parsed {
        Action action = Action::Run;
        QString folder; // absolute; empty: the program stays in the current folder
        QString text;   // what Print prints, or the reason of an error

        // Given with --export: the file, absolute; and the calendar's term when both its days
        // are given (null dates otherwise), its time zone (empty: the group's or the system's)
        // and whether it is to have no days off at all.
        QString exportFile;
        QDate from;
        QDate to;
        QByteArray zone;
        bool noHolidays = false;
        // --week 1|2: the one week of a group of two to export; 0: not given.
        int week = 0;

        // Given with --check-rooms: the folders named, absolute, in order.
        QStringList folders;

        bool exporting() const { return !exportFile.isEmpty(); }
        int exitCode() const;
    };

    // `arguments` start with the program's own name, as argv does; a relative folder or file
    // is taken from `currentFolder`.
    static Parsed parse(const QStringList &arguments, const QString &currentFolder);

    // argv as text, in the system's encoding for file names.
    static QStringList arguments(int argc, char *argv[]);

    static QString helpText();
    static QString versionText();

private:
    static const QList<QCommandLineOption> &options();
};
