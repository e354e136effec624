#include "colours/GridColours.h"

#include "colours/RgbColour.h"
#include "colours/SubjectColours.h"
#include "colours/SubjectPalette.h"
#include "group/GroupTimetable.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"

#include <QBrush>

GridColours::GridColours(FlexGrid *grid, const GroupTimetable *group)
    : QObject(grid)
    , m_grid(grid)
    , m_group(group)
{
    // A load is coloured once, after it: another folder's colours, even for the same texts.
    connect(group, &GroupTimetable::changed, this, [this](const CellChanges &changes) {
        if (changes.kind != ChangeKind::Load)
            recolour();
    });
    connect(group, &GroupTimetable::loaded, this, [this] { recolour(); });
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] { recolour(); });
    recolour();
}

void GridColours::recolour()
{
    // The whole week is coloured again: 84 cells, far cheaper than the repaint that follows;
    // the grid passes on only the cells whose tint changed.
    const Week &week = m_group->week();
    const SubjectPalette::Assignment assignment = m_group->colours().assignment();
    const QVariant text = QBrush(toColor(SubjectPalette::textColour()));
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            const auto colour =
                SubjectPalette::colourOf(assignment, week.lesson(day, slot).subjectCell());
            const QVariant background = colour ? QVariant(QBrush(toColor(*colour))) : QVariant();
            const QVariant foreground = colour ? text : QVariant();
            for (const int col : {Week::subjectCol(day), Week::roomCol(day)}) {
                m_grid->setCellLook(col, slot, Qt::BackgroundRole, background);
                m_grid->setCellLook(col, slot, Qt::ForegroundRole, foreground);
            }
        }
    }
}
