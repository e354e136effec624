#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QTimeZone;

// The time zones the term dialog offers: Russia's first, from west to east under the names of
// their cities, then UTC, then every other zone of the system's database by its id, each with
// its standard offset ("Москва (UTC+3)", "Europe/Berlin (UTC+1)").
class ZoneList {
public:
    struct Entry {
        QByteArray id;
        QString label;
    };

    // The offsets are those standing at `at`.
    static QList<Entry> russian(const QDateTime &at);
    static QList<Entry> others(const QDateTime &at);
    // How the list names `zone`, one of its own or any other.
    static QString label(const QTimeZone &zone, const QDateTime &at);
};
