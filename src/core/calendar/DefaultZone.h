#pragma once

#include <QString>
#include <QTimeZone>

// The time zone a calendar export takes when the group has none of its own: the system's. A
// system set to UTC is more often a server's or a fresh machine's than the user's own, and a
// zone the system names but that cannot be read has no rules, so both give UTC and say so.
class DefaultZone {
public:
    enum class Source {
        System,        // the system's own zone
        SystemIsUtc,   // the system's zone is UTC under one of its names
        SystemUnknown, // the system names no zone, or one that cannot be read
    };

    static DefaultZone fromSystem();
    // The same choice for a system zone given by its id, as QTimeZone::systemTimeZoneId()
    // returns it.
    static DefaultZone forSystemId(const QByteArray &systemId);
    // Whether `id` names a zone of the time zone database that this system can read, as a
    // calendar client knows it ("Europe/Moscow", "UTC"); a rule written in TZ's own form does
    // not.
    static bool isKnownId(const QByteArray &id);

    const QTimeZone &zone() const { return m_zone; }
    Source source() const { return m_source; }
    // Why the calendar is in UTC, for the dialog and the command line; empty for the system's
    // own zone.
    QString notice() const;

private:
    DefaultZone(const QTimeZone &zone, Source source)
        : m_zone(zone)
        , m_source(source)
    {
    }

    QTimeZone m_zone;
    Source m_source;
};
