#include "app/CommandLine.h"
#include "app/CommandLineExport.h"
#include "app/CommandLineRooms.h"
#include "folders/RecentFolders.h"
#include "folders/WorkFolder.h"
#include "shared/AppStyle.h"
#include "shared/Boxes.h"
#include "shared/QtRussian.h"
#include "timetable/frmzorvel.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void tell(const QString &message)
{
    print(stderr, QStringLiteral("zorvel: %1\n").arg(message));
}

// Whether a window can be shown at all: on X11 and Wayland desktops a display must be named.
bool hasScreen()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The group's folder: the one named on the command line, else the folder the program was
// started in. The process's current folder is never changed.
QString groupFolder(const CommandLine::Parsed &line)
{
    return line.folder.isEmpty() ? QDir::currentPath() : line.folder;
}

// Empty when the program can work in the group's folder, else the reason why not.
QString folderProblem(const CommandLine::Parsed &line)
{
    if (line.action == CommandLine::Action::FolderError)
        return line.text;
    const Outcome found = WorkFolder::check(groupFolder(line));
    return found.ok() ? QString() : found.reason();
}

// The export: no window, no box, and no display needed.
int exportWeek(const CommandLine::Parsed &line, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the program's own messages here, not Qt's notes about its setup.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            print(stderr, text + QLatin1Char('\n'));
    });
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QString problem = folderProblem(line);
    if (!problem.isEmpty()) {
        tell(problem);
        return CommandLine::Failure;
    }
    const CommandLineExport::Result result =
        CommandLineExport::run(groupFolder(line), line, QDateTime::currentDateTime());
    for (const QString &message : result.messages)
        tell(message);
    return result.exitCode;
}

// The room check: Qt Core alone, so no display is needed.
int checkRooms(const CommandLine::Parsed &line)
{
    const CommandLineRooms::Result result =
        CommandLineRooms::run(line.folders, QDir::currentPath());
    for (const QString &text : result.lines)
        print(stdout, text + QLatin1Char('\n'));
    for (const QString &message : result.messages)
        tell(message);
    return result.exitCode;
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
    if (line.exporting())
        return exportWeek(line, argv);
    if (line.action == CommandLine::Action::CheckRooms)
        return checkRooms(line);

    // A folder the window cannot work in is said on standard error at once, before Qt needs a
    // display, and then in a box where there is a screen for one.
    const QString problem = folderProblem(line);
    if (!problem.isEmpty()) {
        tell(problem);
        if (!hasScreen())
            return CommandLine::Failure;
    }

    // Qt's own options are not taken from the command line: every argument is the program's.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvel"));
    QApplication::setDesktopFileName(QStringLiteral("zorvel"));
    QApplication::setStyle(new AppStyle);
    QtRussian::install();

    if (!problem.isEmpty()) {
        Boxes::error(problem);
        return CommandLine::Failure;
    }
    if (!line.folder.isEmpty())
        RecentFolders().add(line.folder);

    frmzorvel window(groupFolder(line));
    window.show();
    return QApplication::exec();
}
