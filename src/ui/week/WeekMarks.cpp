#include "week/WeekMarks.h"

#include "group/GroupTimetable.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/Week.h"

WeekMarks::WeekMarks(FlexGrid *grid, const GroupTimetable *group)
    : QObject(grid)
    , m_grid(grid)
    , m_group(group)
{
    connect(group, &GroupTimetable::changed, this, [this] { mark(); });
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] { mark(); });
    connect(group, &GroupTimetable::loaded, this, [this] { mark(); });
    mark();
}

QString WeekMarks::otherWeekText(const GroupTimetable &group, int day, int slot)
{
    if (!group.twoWeeks())
        return QString();
    const int shown = group.shownWeek();
    const int other =
        shown == GroupTimetable::firstWeek ? GroupTimetable::secondWeek : GroupTimetable::firstWeek;
    const Lesson here = group.week(shown).lesson(day, slot);
    const Lesson there = group.week(other).lesson(day, slot);
    if (here.subjectCell() == there.subjectCell() && here.room() == there.room())
        return QString();
    QString lesson = there.subjectCell();
    if (!there.room().isEmpty())
        lesson += (lesson.isEmpty() ? QString() : QStringLiteral(", ")) + there.room();
    if (lesson.isEmpty())
        lesson = QStringLiteral("нет занятия");
    return (other == GroupTimetable::secondWeek ? QStringLiteral("В знаменателе: ")
                                                : QStringLiteral("В числителе: ")) +
           lesson;
}

void WeekMarks::mark()
{
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            const QString text = otherWeekText(*m_group, day, slot);
            const QVariant look = text.isEmpty() ? QVariant() : QVariant(text);
            for (const int col : {Week::subjectCol(day), Week::roomCol(day)})
                m_grid->setCellLook(col, slot, GridCellDelegate::OtherWeekRole, look);
            // One triangle a slot, at its right end: the pair of cells is one lesson.
            m_grid->setCellLook(Week::roomCol(day), slot, GridCellDelegate::OtherWeekCornerRole,
                                text.isEmpty() ? QVariant() : QVariant(true));
        }
    }
}
