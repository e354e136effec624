#include "rooms/GroupCycle.h"

#include "settings/GroupSettings.h"

namespace {

QString word(const GroupSettings &settings, const QString &section, const QString &key)
{
    return settings.value(section, key).trimmed().toCaseFolded();
}

QDate dayOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

} // namespace

bool GroupCycle::twoWeeks(const GroupSettings &settings, bool secondWeekFileThere)
{
    const QString said = word(settings, weeksSection(), twoKey());
    if (said == QLatin1String("true"))
        return true;
    if (said == QLatin1String("false"))
        return false;
    return secondWeekFileThere;
}

std::optional<CalendarTerm> GroupCycle::term(const GroupSettings &settings)
{
    const CalendarTerm term(dayOf(settings.value(termSection(), firstKey())),
                            dayOf(settings.value(termSection(), lastKey())));
    if (!term.isValid())
        return std::nullopt;
    return term;
}

WeekParity::Kind GroupCycle::firstWeek(const GroupSettings &settings)
{
    const QString said = word(settings, termSection(), parityKey());
    const bool denominator = said == QStringLiteral("знаменатель") || said == u'2' ||
                             said == QLatin1String("denominator");
    return denominator ? WeekParity::Kind::Denominator : WeekParity::Kind::Numerator;
}
