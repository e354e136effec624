#pragma once

#include "rooms/RoomClash.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class FlexGrid;
class GroupTimetable;

// The open group's slots that the last room check found clashing: a red frame round the
// subject and room cells and a tooltip naming the other group, in the week the clash concerns
// (both, when it comes in both). A slot's mark goes when the slot is edited in that week; all
// go with the next check. After a folder switch the new group's clashes of
// the same check are marked, if it was among the groups checked.
class RoomClashMarks : public QObject {
    Q_OBJECT

public:
    // Lives as long as the grid; `group` (whose week the grid shows) outlives it.
    RoomClashMarks(FlexGrid *grid, const GroupTimetable *group);

    // The clashes of a new check, in place of the last one's.
    void show(const QList<RoomClash> &clashes);

    // The cells marked now, as (col, row), and their tooltip.
    QList<QPoint> marked() const { return m_tips.keys(); }
    QString toolTip(int col, int row) const { return m_tips.value(QPoint(col, row)); }

    // "Аудитория «101» в это время занята: ИВТ-2, 1 пара (8:30-10:00), «Химия - практика»"
    static QString toolTipOf(const RoomClash::Side &own, const RoomClash::Side &other);

private:
    void markOpenGroup();
    void setMark(const QPoint &cell, const QString &tip);
    // An edit of the slot at (col, row) in `week`.
    void forgetSlot(int col, int row, int week);
    void forgetOpenGroup();
    // Whether the side's clash takes place in the group's week `week` (0 or 1).
    static bool inWeek(const RoomClash::Side &side, int week);

    FlexGrid *m_grid;
    const GroupTimetable *m_group;
    QList<RoomClash> m_clashes;
    QHash<QPoint, QString> m_tips;
};
