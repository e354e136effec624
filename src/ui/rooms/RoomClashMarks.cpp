#include "rooms/RoomClashMarks.h"

#include "group/GroupTimetable.h"
#include "rooms/RoomClashText.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/Week.h"

RoomClashMarks::RoomClashMarks(FlexGrid *grid, const GroupTimetable *group)
    : QObject(grid)
    , m_grid(grid)
    , m_group(group)
{
    connect(group, &GroupTimetable::changed, this, [this](const CellChanges &changes) {
        if (changes.kind == ChangeKind::Load)
            return; // loaded() follows
        for (const CellChange &cell : changes.cells)
            forgetSlot(cell.col, cell.row);
    });
    connect(group, &GroupTimetable::loaded, this, [this] { markOpenGroup(); });
}

QString RoomClashMarks::toolTipOf(const RoomClash::Side &own, const RoomClash::Side &other)
{
    QString text = QStringLiteral("Аудитория «%1» в это время занята: %2, %3 пара")
                       .arg(own.lesson.room().trimmed(), other.title)
                       .arg(other.slot);
    if (!other.time.trimmed().isEmpty())
        text += QStringLiteral(" (") + other.time.trimmed() + u')';
    const QString cycle = RoomClashText::weeks(other);
    if (!cycle.isEmpty())
        text += QStringLiteral(", ") + cycle;
    if (!other.lesson.title().trimmed().isEmpty())
        text += QStringLiteral(", «") + other.lesson.title().trimmed() + u'»';
    return text;
}

void RoomClashMarks::show(const QList<RoomClash> &clashes)
{
    m_clashes = clashes;
    markOpenGroup();
}

void RoomClashMarks::markOpenGroup()
{
    QHash<QPoint, QString> tips;
    const QString folder = m_group->folder();
    for (const RoomClash &clash : std::as_const(m_clashes)) {
        for (const auto &[own, other] :
             {std::pair(&clash.first, &clash.second), std::pair(&clash.second, &clash.first)}) {
            if (own->folder != folder)
                continue;
            const QString tip = toolTipOf(*own, *other);
            for (const int col : {Week::subjectCol(clash.day), Week::roomCol(clash.day)}) {
                QString &cellTip = tips[QPoint(col, own->slot)];
                cellTip += (cellTip.isEmpty() ? QString() : QStringLiteral("\n")) + tip;
            }
        }
    }
    for (auto it = m_tips.cbegin(); it != m_tips.cend(); ++it) {
        if (!tips.contains(it.key()))
            m_grid->setCellLook(it.key().x(), it.key().y(), GridCellDelegate::ClashRole,
                                QVariant());
    }
    m_tips.clear();
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        setMark(it.key(), it.value());
}

void RoomClashMarks::setMark(const QPoint &cell, const QString &tip)
{
    m_tips.insert(cell, tip);
    m_grid->setCellLook(cell.x(), cell.y(), GridCellDelegate::ClashRole, tip);
}

void RoomClashMarks::forgetSlot(int col, int row)
{
    const int day = Week::dayOfCol(col);
    if (day < Week::firstDay || day > Week::lastDay)
        return;
    for (const int each : {Week::subjectCol(day), Week::roomCol(day)}) {
        if (m_tips.remove(QPoint(each, row)) > 0)
            m_grid->setCellLook(each, row, GridCellDelegate::ClashRole, QVariant());
    }
    // What the check found there no longer holds: it does not come back after a switch.
    const QString folder = m_group->folder();
    m_clashes.removeIf([&](const RoomClash &clash) {
        const auto here = [&](const RoomClash::Side &side) {
            return side.folder == folder && side.slot == row;
        };
        return clash.day == day && (here(clash.first) || here(clash.second));
    });
}
