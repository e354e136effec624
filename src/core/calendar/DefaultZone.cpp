#include "calendar/DefaultZone.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The names tzdata gives UTC, with or without the "Etc/" in front.
bool namesUtc(QByteArray id)
{
    static const QByteArray etc = "Etc/";
    if (id.startsWith(etc))
        id.remove(0, etc.size());
    static const QByteArray names[] = {"UTC",   "UCT",  "GMT",       "GMT0",     "GMT+0",
                                       "GMT-0", "Zulu", "Greenwich", "Universal"};
    return std::find(std::begin(names), std::end(names), id) != std::end(names);
}

// A zone of tzdata by its name: one Qt lists, or an "Area/Place" name Qt can read (the older
// names, "Europe/Kiev", are not listed but are still set on many systems). A rule written in
// TZ ("CET-1CEST,M3.5.0,M10.5.0/3") or a word Qt reads as one is no name a client knows.
bool namesAZone(const QByteArray &id)
{
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return true;
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)+$"));
    return name.match(QString::fromLatin1(id)).hasMatch() && QTimeZone(id).isValid();
}

} // namespace

DefaultZone DefaultZone::fromSystem()
{
    return forSystemId(QTimeZone::systemTimeZoneId());
}

DefaultZone DefaultZone::forSystemId(const QByteArray &systemId)
{
    if (namesUtc(systemId))
        return DefaultZone(QTimeZone::utc(), Source::SystemIsUtc);
    if (!namesAZone(systemId))
        return DefaultZone(QTimeZone::utc(), Source::SystemUnknown);
    return DefaultZone(QTimeZone(systemId), Source::System);
}

bool DefaultZone::isKnownId(const QByteArray &id)
{
    return namesAZone(id);
}

QString DefaultZone::notice() const
{
    switch (m_source) {
    case Source::System:
        break;
    case Source::SystemIsUtc:
        return QStringLiteral("Часовой пояс системы — UTC: время занятий будет указано по UTC.");
    case Source::SystemUnknown:
        return QStringLiteral(
            "Не удалось определить часовой пояс системы: время занятий будет указано по UTC.");
    }
    return QString();
}
