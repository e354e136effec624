#include "export/CalendarExport.h"

#include "calendar/TermSettings.h"
#include "group/GroupTerm.h"
#include "settings/GroupSettings.h"

#include <QHash>

namespace {

// Settings that cannot be written are told once; for the calendar that means more than lost
// values, so the reason says what.
Outcome withCalendarNote(const Outcome &kept)
{
    if (kept.ok())
        return kept;
    return Outcome::failure(
        kept.reason() +
        QStringLiteral("\nЗанятия, удалённые из расписания, следующий экспорт не сможет отменить "
                       "в календаре: их придётся удалить там вручную."));
}

// What the group's calendars may hold: what its file says the last export wrote, since another
// window on the same group may have exported after this one read it, and what this one
// remembers, which is all there is where the file cannot be written. A lesson either wrote is
// cancelled if this export has it no more; cancelling one twice does no harm.
QList<CalendarHistory::Event> previousEvents(const GroupSettings &settings)
{
    QList<CalendarHistory::Event> events = CalendarHistory::read(settings);
    if (settings.folder().isEmpty())
        return events;
    QHash<QByteArray, qsizetype> at;
    for (qsizetype i = 0; i < events.size(); ++i)
        at.insert(events.at(i).uid, i);
    for (const CalendarHistory::Event &event :
         CalendarHistory::read(GroupSettings::load(settings.folder()))) {
        const auto known = at.constFind(event.uid);
        if (known == at.cend()) {
            at.insert(event.uid, events.size());
            events.append(event);
        } else if (event.sequence > events.at(*known).sequence) {
            events[*known] = event; // the later export's, whose SEQUENCE the next must pass
        }
    }
    return events;
}

// What the week holding the calendar's first day is: by the group's term, counted from its own
// first day, so that a calendar of other dates (the command line's --from) keeps the weeks the
// window names; without a term, the first day's week is the first.
WeekParity::Kind firstWeekOf(const GroupSettings &settings, const CalendarTerm &term)
{
    const GroupTerm groupTerm = GroupTerm::read(settings);
    if (!groupTerm.isSet() || !term.first().isValid())
        return groupTerm.firstWeek();
    return WeekParity(groupTerm.first(), groupTerm.firstWeek()).kindOf(term.first());
}

} // namespace

Result<IcsWriter::Calendar> CalendarExport::write(const QList<IcsWriter::TermWeek> &weeks,
                                                  const TermChoice &choice, GroupSettings *settings,
                                                  const QString &title, const QDateTime &now)
{
    IcsWriter::Request request;
    request.weeks = weeks;
    request.term = choice.term;
    request.firstWeek = firstWeekOf(*settings, choice.term);
    request.zone = choice.zone;
    request.daysOff = choice.daysOff;
    request.groupId = settings->proposedGroupId(title);
    request.title = title;
    request.previous = previousEvents(*settings);
    return IcsWriter::write(request, now);
}

Outcome CalendarExport::keep(GroupSettings *settings, const IcsWriter::Calendar &calendar)
{
    CalendarHistory::remember(settings, calendar.written);
    return withCalendarNote(settings->keepGroupId());
}

Outcome CalendarExport::keepTerm(GroupSettings *settings, const TermChoice &choice)
{
    TermSettings::remember(settings, choice);
    return withCalendarNote(settings->keep());
}
