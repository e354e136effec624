#include "timetable/WindowPlacement.h"

#include <QMargins>

QRect WindowPlacement::onScreen(const QRect &wanted, const QRect &room)
{
    const QMargins border(4, 30, 4, 4); // a usual title bar and frame, before the first show
    const QRect outer = wanted.marginsAdded(border);
    const QPoint shift(qMax(0, outer.right() - room.right()),
                       qMax(0, outer.bottom() - room.bottom()));
    QRect placed = outer.translated(-shift);
    placed.moveLeft(qMax(placed.left(), room.left()));
    placed.moveTop(qMax(placed.top(), room.top()));
    return QRect(placed.topLeft() + QPoint(border.left(), border.top()), wanted.size());
}
