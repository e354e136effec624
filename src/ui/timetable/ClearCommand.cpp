#include "timetable/ClearCommand.h"

#include "group/GroupTimetable.h"
#include "shared/Boxes.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"

ClearCommand::ClearCommand(FlexGrid *grid, const GroupTimetable *group)
    : m_grid(grid)
    , m_group(group)
{
}

void ClearCommand::run()
{
    QList<CellEdit> emptied;
    for (int k = TimetableLayout::fixedCols; k < TimetableLayout::cols; ++k) {
        for (int j = TimetableLayout::firstSlot; j <= TimetableLayout::lastSlot; ++j)
            emptied.append(CellEdit{k, j, QString()});
    }
    m_grid->applyChanges(emptied, ChangeKind::Clear);
    if (m_group->twoWeeks())
        Boxes::clearedWeek(GroupTimetable::weekName(m_group->shownWeek()));
    else
        Boxes::cleared();
}
