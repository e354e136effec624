#include "rooms/RoomCheckCommand.h"

#include "folders/FolderSwitcher.h"
#include "folders/WorkFolder.h"
#include "group/GroupTimetable.h"
#include "rooms/GroupFolder.h"
#include "rooms/RoomCheckDialog.h"
#include "rooms/RoomClashMarks.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"

#include <QAction>
#include <QWidget>

RoomCheckCommand::RoomCheckCommand(GroupTimetable *group, FlexGrid *grid, FolderSwitcher *folders,
                                   QWidget *window, const RecentFolders &recent,
                                   const RoomCheckChoice &choice)
    : QObject(window)
    , m_group(group)
    , m_grid(grid)
    , m_folders(folders)
    , m_window(window)
    , m_recent(recent)
    , m_choice(choice)
    , mnurooms(new QAction(QStringLiteral("Проверить &аудитории…"), this))
    , m_marks(new RoomClashMarks(grid, group))
{
    mnurooms->setObjectName(QStringLiteral("mnurooms"));
    connect(mnurooms, &QAction::triggered, this, [this] { run(); });
}

RoomCheckDialog *RoomCheckCommand::dialog() const
{
    return m_dialog.data();
}

void RoomCheckCommand::run()
{
    if (!m_dialog) {
        RoomCheckDialog::Window hooks;
        hooks.folder = [this] { return m_group->folder(); };
        hooks.shown = [this] {
            // Both weeks of a group of two, as it holds them, whichever is shown.
            QList<Week> weeks = {m_group->week(GroupTimetable::firstWeek)};
            if (m_group->twoWeeks())
                weeks.append(m_group->week(GroupTimetable::secondWeek));
            return GroupFolder::shown(m_group->folder(), weeks, m_group->settings());
        };
        hooks.recent = [this] { return m_recent.folders(); };
        hooks.open = [this](const QString &folder, int day, int slot, RoomClash::Weeks weeks) {
            openSlot(folder, day, slot, weeks);
        };
        m_dialog = new RoomCheckDialog(hooks, m_choice, m_window);
        connect(m_dialog, &RoomCheckDialog::checked, m_marks,
                [this](const RoomSurvey::Result &result) { m_marks->show(result.clashes); });
    }
    m_dialog->listGroups();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    m_dialog->check();
}

bool RoomCheckCommand::openSlot(const QString &folder, int day, int slot, RoomClash::Weeks weeks)
{
    if (WorkFolder::canonical(folder) != m_group->folder() && !m_folders->open(folder))
        return false;
    if (weeks != RoomClash::Weeks::Every)
        m_group->showWeek(RoomClash::weekIndexOf(weeks));
    m_grid->setCol(Week::subjectCol(day));
    m_grid->setRow(slot);
    m_window->activateWindow();
    m_grid->setFocus();
    return true;
}
