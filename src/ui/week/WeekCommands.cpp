#include "week/WeekCommands.h"

#include "calendar/DefaultZone.h"
#include "calendar/TermSettings.h"
#include "group/GroupTimetable.h"
#include "shared/Boxes.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QDate>

WeekCommands::WeekCommands(GroupTimetable *group, FlexGrid *grid, QObject *parent)
    : QObject(parent)
    , m_group(group)
    , m_grid(grid)
{
}

bool WeekCommands::setTwoWeeks(bool on)
{
    if (on == m_group->twoWeeks())
        return false;
    GroupTimetable::Keep keep = GroupTimetable::Keep::First;
    if (!on && m_group->weeksDiffer()) {
        switch (Boxes::askKeepFirstWeek()) {
        case Boxes::Yes:
            break;
        case Boxes::No:
            keep = GroupTimetable::Keep::Second;
            break;
        default:
            return false;
        }
    }
    m_group->setTwoWeeks(on, keep);
    return true;
}

void WeekCommands::show(int week)
{
    m_group->showWeek(week);
}

bool WeekCommands::currentSlot(int *subjectCol, int *roomCol, int *row) const
{
    const int col = m_grid->col();
    if (TimetableLayout::isFixed(col, m_grid->row()))
        return false;
    const int day = Week::dayOfCol(col);
    *subjectCol = Week::subjectCol(day);
    *roomCol = Week::roomCol(day);
    *row = m_grid->row();
    return true;
}

void WeekCommands::copySlot(int from, int to)
{
    int subjectCol = 0;
    int roomCol = 0;
    int row = 0;
    if (!m_group->twoWeeks() || !currentSlot(&subjectCol, &roomCol, &row))
        return;
    const Week &source = m_group->week(from);
    const QList<CellEdit> edits = {CellEdit{subjectCol, row, source.text(subjectCol, row)},
                                   CellEdit{roomCol, row, source.text(roomCol, row)}};
    if (to == m_group->shownWeek()) {
        m_grid->applyChanges(edits, ChangeKind::Weeks);
        m_grid->setCol(subjectCol); // the slot stays current, as it was
    } else {
        m_group->apply(to, edits, ChangeKind::Weeks);
    }
}

void WeekCommands::copyToOtherWeek()
{
    const int shown = m_group->shownWeek();
    copySlot(shown, shown == GroupTimetable::firstWeek ? GroupTimetable::secondWeek
                                                       : GroupTimetable::firstWeek);
}

void WeekCommands::makeWeekly()
{
    int subjectCol = 0;
    int roomCol = 0;
    int row = 0;
    if (!m_group->twoWeeks() || !currentSlot(&subjectCol, &roomCol, &row))
        return;
    const int shown = m_group->shownWeek();
    const int other =
        shown == GroupTimetable::firstWeek ? GroupTimetable::secondWeek : GroupTimetable::firstWeek;
    const Week &here = m_group->week(shown);
    const bool hasLesson =
        !here.text(subjectCol, row).isEmpty() || !here.text(roomCol, row).isEmpty();
    if (hasLesson)
        copySlot(shown, other);
    else
        copySlot(other, shown);
}

void WeekCommands::editTerm()
{
    // The group's remembered term, or the study term coming; the calendar export opens the same.
    const std::optional<TermChoice> choice = Boxes::askTerm(
        QStringLiteral("Семестр"), TermSettings::offered(m_group->settings(), QDate::currentDate(),
                                                         DefaultZone::fromSystem()));
    if (!choice)
        return;
    const Outcome kept = m_group->setTerm(*choice);
    if (!kept.ok())
        Boxes::error(kept.reason());
}

void WeekCommands::showCurrentWeek(const QDate &today)
{
    const std::optional<GroupTerm::Now> now = m_group->term().at(today);
    if (!m_group->twoWeeks() || !now)
        return;
    m_group->showWeek(now->kind == WeekParity::Kind::Numerator ? GroupTimetable::firstWeek
                                                               : GroupTimetable::secondWeek);
}
