#include "folders/FileCommands.h"

#include "export/CalendarWeeks.h"
#include "export/OutputActions.h"
#include "folders/FileMenu.h"
#include "folders/NewGroupCommand.h"
#include "group/GroupTimetable.h"
#include "timetable/NamedWeek.h"

#include <QWidget>

FileCommands::FileCommands(QMenuBar *bar, QAction *after, GroupTimetable *group, Window hooks,
                           QWidget *window)
    : QObject(window)
    , m_menu(new FileMenu(bar, after, RecentFolders(), this))
{
    const auto folder = [group] { return group->folder(); };
    FolderSwitcher::Window switcher;
    switcher.folder = folder;
    switcher.unsaved = [group] { return group->isModified(); };
    switcher.save = hooks.save;
    switcher.discard = hooks.discard;
    switcher.keep = hooks.keep;
    switcher.load = hooks.load;
    m_folders = new FolderSwitcher(switcher, RecentFolders(), this);
    connect(m_menu, &FileMenu::newGroupRequested, m_folders,
            [command = NewGroupCommand(m_folders, folder)]() mutable { command.run(); });
    connect(m_menu, &FileMenu::openFolderRequested, m_folders, &FolderSwitcher::chooseFolder);
    connect(m_menu, &FileMenu::recentFolderChosen, m_folders, &FolderSwitcher::openRecent);

    auto *outputs = new OutputActions(
        m_menu, [group] { return group->week(); }, [group] { return group->namedWeeks(); },
        [group] { return group->colours().assignment(); }, folder, &group->settings(), window);
    outputs->setCalendarWeeks([group] {
        if (!group->twoWeeks())
            return IcsWriter::everyWeek(group->week(GroupTimetable::firstWeek)).weeks;
        return CalendarWeeks::two(group->week(GroupTimetable::firstWeek),
                                  group->week(GroupTimetable::secondWeek));
    });
    // The calendar's dialog is the term's: what it chooses is the group's term at once, so the
    // status line names the week by it.
    outputs->setTermKeeper([group](const TermChoice &choice) { return group->setTerm(choice); });
    outputs->setBeforeEach(hooks.keep);
}
