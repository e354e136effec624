#pragma once

#include "calendar/TermChoice.h"

#include <optional>

class DefaultZone;
class GroupSettings;

// The term the user chose for the group, kept in its settings so that every later export takes
// it up again, the command line's too:
//
//     [term]
//     first=2026-09-01
//     last=2026-12-31
//     parity=numerator
//     zone=Europe/Moscow
//     daysoff=2026-11-04,2026-12-31
//
// A value that cannot be read (a day that is no date, a zone no client knows) counts as not
// remembered.
class TermSettings {
public:
    static QString section() { return QStringLiteral("term"); }

    // The remembered term, when both its days are there and in order.
    static std::optional<CalendarTerm> term(const GroupSettings &settings);
    // The remembered zone.
    static std::optional<QTimeZone> zone(const GroupSettings &settings);
    // The days without lessons from the first day of `term` to its last. On the days of the
    // remembered term the user has decided: the days left ticked. On every other day the fixed
    // public holidays are days off.
    static QList<QDate> daysOff(const GroupSettings &settings, const CalendarTerm &term);
    // The same rule for days decided over `decided` (none: nothing decided).
    static QList<QDate> daysOff(const CalendarTerm &term,
                                const std::optional<CalendarTerm> &decided,
                                const QList<QDate> &decidedOff);

    // What the term dialog opens with and an export without a term of its own takes: the
    // remembered term or the one proposed on `today`, the remembered zone or the system's, and
    // the term's days off; which week comes first, as the two weeks read it (GroupTerm).
    static TermChoice offered(const GroupSettings &settings, const QDate &today,
                              const DefaultZone &systemZone);

    // Remembers `choice` as the group's; GroupSettings::keep() writes it.
    static void remember(GroupSettings *settings, const TermChoice &choice);
};
