#include "support/GridHands.h"

#include "timetable/FlexGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

QPoint centreOf(FlexGrid *grid, int col, int row)
{
    return grid->visualRect(grid->model()->index(row, col)).center();
}

} // namespace

void GridHands::click(FlexGrid *grid, int col, int row, Qt::MouseButton button)
{
    QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, centreOf(grid, col, row));
}

void GridHands::doubleClick(FlexGrid *grid, int col, int row)
{
    const QPoint at = centreOf(grid, col, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void GridHands::contextMenu(FlexGrid *grid, int col, int row)
{
    const QPoint at = centreOf(grid, col, row);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &asked);
}

bool GridHands::drop(FlexGrid *grid, int fromCol, int fromRow, int toCol, int toRow,
                     Qt::KeyboardModifiers modifiers)
{
    const std::unique_ptr<QMimeData> data(grid->cellDragData(fromCol, fromRow));
    const QPoint at = centreOf(grid, toCol, toRow);
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(grid->viewport(), &move);
    QDropEvent dropped(at, actions, data.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(grid->viewport(), &dropped);
    return enter.isAccepted() && move.isAccepted() && dropped.isAccepted();
}
