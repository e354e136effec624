#include "colours/GridColours.h"

#include "colours/RgbColour.h"
#include "colours/SubjectColours.h"
#include "colours/SubjectPalette.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"

#include <QBrush>

GridColours::GridColours(FlexGrid *grid, SubjectColours *colours)
    : QObject(grid)
    , m_grid(grid)
    , m_colours(colours)
{
    // A load is coloured once, after it: another folder's colours, even for the same texts.
    connect(grid, &FlexGrid::cellsChanged, this, [this](const CellChanges &changes) {
        if (changes.kind != ChangeKind::Load)
            recolour();
    });
    connect(grid, &FlexGrid::loaded, this, [this] { recolour(); });
    recolour();
}

void GridColours::recolour()
{
    // The whole week is coloured again: 84 cells, far cheaper than the repaint that follows.
    const Week week = m_grid->week();
    m_colours->follow(week);
    const SubjectPalette::Assignment assignment = m_colours->assignment();
    const QVariant text = QBrush(toColor(SubjectPalette::textColour()));
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            const auto colour =
                SubjectPalette::colourOf(assignment, week.lesson(day, slot).subjectCell());
            const QVariant background = colour ? QVariant(QBrush(toColor(*colour))) : QVariant();
            const QVariant foreground = colour ? text : QVariant();
            for (const int col : {Week::subjectCol(day), Week::roomCol(day)}) {
                if (QTableWidgetItem *cell = m_grid->item(slot, col)) {
                    cell->setData(Qt::BackgroundRole, background);
                    cell->setData(Qt::ForegroundRole, foreground);
                }
            }
        }
    }
}
