#include "export/CalendarExport.h"

#include "calendar/TermSettings.h"
#include "settings/GroupSettings.h"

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

} // namespace

IcsWriter::Result CalendarExport::write(const Week &week, const TermChoice &choice,
                                        GroupSettings *settings, const QString &title,
                                        const QDateTime &now)
{
    IcsWriter::Request request = IcsWriter::everyWeek(week);
    request.term = choice.term;
    request.zone = choice.zone;
    request.daysOff = choice.daysOff;
    request.groupId = settings->proposedGroupId(title);
    request.title = title;
    request.previous = CalendarHistory::read(*settings);
    return IcsWriter::write(request, now);
}

Outcome CalendarExport::keep(GroupSettings *settings, const IcsWriter::Result &calendar)
{
    CalendarHistory::remember(settings, calendar.written);
    return withCalendarNote(settings->keepGroupId());
}

Outcome CalendarExport::keepTerm(GroupSettings *settings, const TermChoice &choice)
{
    TermSettings::remember(settings, choice);
    return withCalendarNote(settings->keep());
}
