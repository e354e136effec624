#include "week/WeekControls.h"

#include "group/GroupTimetable.h"
#include "shared/Twips.h"
#include "timetable/FlexGrid.h"
#include "week/WeekCommands.h"
#include "week/WeekMarks.h"
#include "week/WeekMenu.h"
#include "week/WeekSwitch.h"

#include <QDate>
#include <QMenuBar>

namespace {

// In the free space right of the four picture buttons, centred on them, in twips.
namespace Place {
constexpr int left = 4320;
constexpr int top = 420;
constexpr int width = 3300;
constexpr int height = 375;
} // namespace Place

} // namespace

WeekControls::WeekControls(QMenuBar *bar, QWidget *client, FlexGrid *grid, GroupTimetable *group,
                           QObject *parent)
    : QObject(parent)
    , m_commands(new WeekCommands(group, grid, this))
    , m_menu(new WeekMenu(bar, group, m_commands, this))
    , m_switch(new WeekSwitch(group, m_commands, client))
{
    m_switch->setGeometry(Twips::rect(Place::left, Place::top, Place::width, Place::height));
    // The grid shows the week chosen, before anyone else hears of the choice: an undo step
    // writes into it right after.
    connect(group, &GroupTimetable::shownWeekChanged, grid,
            [grid, group] { grid->setWeekModel(&group->model()); });
    connect(group, &GroupTimetable::loaded, m_commands,
            [this] { m_commands->showCurrentWeek(QDate::currentDate()); });
    connect(m_menu, &WeekMenu::termRequested, m_commands, [this] { m_commands->editTerm(); });
    new WeekMarks(grid, group);
}
