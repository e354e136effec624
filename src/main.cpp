#include "app/CommandLine.h"
#include "folders/RecentFolders.h"
#include "folders/WorkFolder.h"
#include "shared/Boxes.h"
#include "timetable/frmzorvel.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// A folder the program cannot work in: said on standard error and in a box.
int refuse(const QString &reason)
{
    print(stderr, QStringLiteral("zorvel: %1\n").arg(reason));
    Boxes::error(reason);
    return CommandLine::Failure;
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before Qt starts, so that help and errors need no display.
    const CommandLine::Parsed line =
        CommandLine::parse(CommandLine::arguments(argc, argv), QDir::currentPath());
    if (line.action == CommandLine::Action::Print) {
        print(stdout, line.text);
        return line.exitCode();
    }
    if (line.action == CommandLine::Action::UsageError) {
        print(stderr, QStringLiteral("zorvel: ") + line.text);
        return line.exitCode();
    }

    // Qt's own options are not taken from the command line: every argument is the program's.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvel"));
    QApplication::setDesktopFileName(QStringLiteral("zorvel"));

    if (line.action == CommandLine::Action::FolderError)
        return refuse(line.text);
    if (!line.folder.isEmpty()) {
        const Outcome entered = WorkFolder::enter(line.folder);
        if (!entered.ok())
            return refuse(entered.reason());
        RecentFolders().add(line.folder);
    }

    frmzorvel window;
    window.show();
    return QApplication::exec();
}
