#include "colours/GridColours.h"

#include "colours/RgbColour.h"
#include "colours/SubjectPalette.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"

#include <QBrush>

GridColours::GridColours(FlexGrid *grid)
    : QObject(grid)
    , m_grid(grid)
{
    connect(grid, &FlexGrid::cellsChanged, this, [this] { recolour(); });
    recolour();
}

void GridColours::recolour()
{
    // A new subject can move other subjects' colours, so the whole week is coloured again:
    // 84 cells, far cheaper than the repaint that follows.
    const Week week = m_grid->week();
    const SubjectPalette::Assignment assignment = SubjectPalette::assign(week);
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
