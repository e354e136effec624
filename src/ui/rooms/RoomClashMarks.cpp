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
        if (changes.weeksToggled) {
            // A second week starts as a copy of the first: every clash holds in both. Back to
            // one week, which week's lessons stayed is not the check's to know.
            if (!m_group->twoWeeks())
                forgetOpenGroup();
            return;
        }
        for (const CellChange &cell : changes.cells)
            forgetSlot(cell.col, cell.row, changes.week);
    });
    connect(group, &GroupTimetable::loaded, this, [this] { markOpenGroup(); });
    // Each week shows its own clashes. The grid has its week's model by now (WeekControls).
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] { markOpenGroup(); });
}

bool RoomClashMarks::inWeek(const RoomClash::Side &side, int week)
{
    return side.weeks == RoomClash::Weeks::Every || side.weekIndex() == week;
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
    const int shown = m_group->shownWeek();
    for (const RoomClash &clash : std::as_const(m_clashes)) {
        for (const auto &[own, other] :
             {std::pair(&clash.first, &clash.second), std::pair(&clash.second, &clash.first)}) {
            if (own->folder != folder || !inWeek(*own, shown))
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

void RoomClashMarks::forgetSlot(int col, int row, int week)
{
    const int day = Week::dayOfCol(col);
    if (day < Week::firstDay || day > Week::lastDay)
        return;
    // What the check found there in this week no longer holds: it does not come back after a
    // switch. A clash of both weeks still holds in the other one.
    const QString folder = m_group->folder();
    const bool two = m_group->twoWeeks();
    const RoomClash::Weeks other = week == GroupTimetable::firstWeek ? RoomClash::Weeks::Denominator
                                                                     : RoomClash::Weeks::Numerator;
    bool changed = false;
    for (qsizetype i = m_clashes.size() - 1; i >= 0; --i) {
        RoomClash &clash = m_clashes[i];
        if (clash.day != day)
            continue;
        for (RoomClash::Side *side : {&clash.first, &clash.second}) {
            if (side->folder != folder || side->slot != row || !inWeek(*side, week))
                continue;
            changed = true;
            if (two && side->weeks == RoomClash::Weeks::Every)
                side->weeks = other;
            else
                m_clashes.removeAt(i);
            break;
        }
    }
    if (changed)
        markOpenGroup();
}

void RoomClashMarks::forgetOpenGroup()
{
    const QString folder = m_group->folder();
    m_clashes.removeIf([&](const RoomClash &clash) {
        return clash.first.folder == folder || clash.second.folder == folder;
    });
    markOpenGroup();
}
