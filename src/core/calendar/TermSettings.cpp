#include "calendar/TermSettings.h"

#include "calendar/DefaultZone.h"
#include "calendar/PublicHolidays.h"
#include "calendar/TermProposal.h"
#include "group/GroupTerm.h"
#include "settings/GroupSettings.h"

#include <algorithm>

namespace {

const QString firstKey = QStringLiteral("first");
const QString lastKey = QStringLiteral("last");
const QString zoneKey = QStringLiteral("zone");
const QString daysOffKey = QStringLiteral("daysoff");
const QChar daySeparator(u',');

QDate dayOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

QString textOf(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

bool inside(const CalendarTerm &term, const QDate &day)
{
    return day >= term.first() && day <= term.last();
}

// The remembered days off, or nothing when the group keeps no such line.
std::optional<QList<QDate>> rememberedDaysOff(const GroupSettings &settings)
{
    for (const IniText::Entry &entry : settings.section(TermSettings::section())) {
        if (entry.first != daysOffKey)
            continue;
        QList<QDate> days;
        for (const QString &text : entry.second.split(daySeparator, Qt::SkipEmptyParts)) {
            if (const QDate day = dayOf(text); day.isValid())
                days.append(day);
        }
        return days;
    }
    return std::nullopt;
}

} // namespace

std::optional<CalendarTerm> TermSettings::term(const GroupSettings &settings)
{
    const CalendarTerm term(dayOf(settings.value(section(), firstKey)),
                            dayOf(settings.value(section(), lastKey)));
    if (!term.isValid())
        return std::nullopt;
    return term;
}

std::optional<QTimeZone> TermSettings::zone(const GroupSettings &settings)
{
    const QByteArray id = settings.value(section(), zoneKey).trimmed().toLatin1();
    if (!DefaultZone::isKnownId(id))
        return std::nullopt;
    return QTimeZone(id);
}

QList<QDate> TermSettings::daysOff(const GroupSettings &settings, const CalendarTerm &term)
{
    const std::optional<QList<QDate>> decidedOff = rememberedDaysOff(settings);
    if (!decidedOff)
        return daysOff(term, std::nullopt, {});
    return daysOff(term, TermSettings::term(settings), *decidedOff);
}

QList<QDate> TermSettings::daysOff(const CalendarTerm &term,
                                   const std::optional<CalendarTerm> &decided,
                                   const QList<QDate> &decidedOff)
{
    QList<QDate> days;
    for (const QDate &day : decidedOff) {
        if (inside(term, day))
            days.append(day);
    }
    for (const QDate &holiday : PublicHolidays::within(term)) {
        if (!decided || !inside(*decided, holiday))
            days.append(holiday);
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

TermChoice TermSettings::offered(const GroupSettings &settings, const QDate &today,
                                 const DefaultZone &systemZone)
{
    TermChoice choice;
    choice.term = term(settings).value_or(TermProposal::propose(today));
    choice.firstWeek = GroupTerm::read(settings).firstWeek();
    if (const std::optional<QTimeZone> kept = zone(settings)) {
        choice.zone = *kept;
    } else {
        choice.zone = systemZone.zone();
        choice.zoneNotice = systemZone.notice();
    }
    choice.daysOff = daysOff(settings, choice.term);
    return choice;
}

void TermSettings::remember(GroupSettings *settings, const TermChoice &choice)
{
    QStringList days;
    for (const QDate &day : choice.daysOff)
        days.append(textOf(day));
    // Key by key, so that what else the section holds stays.
    GroupTerm(choice.term.first(), choice.term.last(), choice.firstWeek).writeTo(*settings);
    settings->setValue(section(), zoneKey, QString::fromLatin1(choice.zone.id()));
    settings->setValue(section(), daysOffKey, days.join(daySeparator));
}
