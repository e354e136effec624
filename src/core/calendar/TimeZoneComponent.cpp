#include "calendar/TimeZoneComponent.h"

#include "calendar/ZonedTime.h"
#include "export/CalendarTerm.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace {

constexpr int daysInWeek = 7;
constexpr int secondsInHour = 3600;
constexpr int secondsInMinute = 60;
// Over a year back from the term's first day, so both changes of a summer-time zone are seen.
constexpr int lookBackDays = 400;
// How far back the offset in force at the term's start is looked for, to reach a standard one.
constexpr int changesBack = 4;

// One change of the zone's offset.
struct Change {
    QDateTime atUtc;
    int from = 0; // offsets from UTC in seconds, before and after
    int to = 0;
    bool daylight = false;
    QString abbreviation;

    // The change's moment on the clock as it showed before the change, which is how a
    // STANDARD or DAYLIGHT part's DTSTART is written.
    QDateTime onsetOnClock() const { return atUtc.addSecs(from); }
};

Change changeOf(const QTimeZone &zone, const QTimeZone::OffsetData &data)
{
    return Change{data.atUtc, zone.offsetFromUtc(data.atUtc.addSecs(-1)), data.offsetFromUtc,
                  data.daylightTimeOffset != 0, data.abbreviation};
}

QList<Change> changesOf(const QTimeZone &zone, const QDateTime &from, const QDateTime &to)
{
    QList<Change> changes;
    for (const QTimeZone::OffsetData &data : zone.transitions(from, to))
        changes.append(changeOf(zone, data));
    return changes;
}

// A yearly rule of the kind "the last Sunday of March at 2:00", as iCalendar writes it.
struct YearlyRule {
    int month = 0;
    int week = 0; // 1 to 4 counted from the month's start, or lastWeek
    int dayOfWeek = 0;
    QTime time;

    static constexpr int lastWeek = -1;

    static YearlyRule of(const Change &change)
    {
        const QDate date = change.onsetOnClock().date();
        const bool last = date.day() + daysInWeek > date.daysInMonth();
        return YearlyRule{date.month(), last ? lastWeek : (date.day() - 1) / daysInWeek + 1,
                          date.dayOfWeek(), change.onsetOnClock().time()};
    }

    QDate dateIn(int year) const
    {
        if (week == lastWeek) {
            const QDate end(year, month, QDate(year, month, 1).daysInMonth());
            return end.addDays(-((daysInWeek + end.dayOfWeek() - dayOfWeek) % daysInWeek));
        }
        const QDate start(year, month, 1);
        return start.addDays((daysInWeek + dayOfWeek - start.dayOfWeek()) % daysInWeek +
                             (week - 1) * daysInWeek);
    }

    QByteArray text() const
    {
        static const char *const days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
        return "FREQ=YEARLY;BYMONTH=" + QByteArray::number(month) +
               ";BYDAY=" + QByteArray::number(week) + days[dayOfWeek - 1];
    }
};

// The moments and new offsets a rule started by `seed` gives, from the seed up to `end`.
QList<std::pair<QDateTime, int>> ruleChanges(const Change &seed, const QDateTime &end)
{
    const YearlyRule rule = YearlyRule::of(seed);
    QList<std::pair<QDateTime, int>> moments;
    for (int year = seed.atUtc.date().year() - 1; year <= end.date().year() + 1; ++year) {
        const QDateTime at = QDateTime(rule.dateIn(year), rule.time, Qt::UTC).addSecs(-seed.from);
        if (at >= seed.atUtc && at <= end)
            moments.append({at, seed.to});
    }
    return moments;
}

// The zone's changes from both seeds up to `end` are exactly what the two yearly rules give.
bool rulesHold(const QTimeZone &zone, const Change &standard, const Change &daylight,
               const QDateTime &end)
{
    if (standard.from != daylight.to || daylight.from != standard.to)
        return false;
    QList<std::pair<QDateTime, int>> expected =
        ruleChanges(standard, end) + ruleChanges(daylight, end);
    std::sort(expected.begin(), expected.end());
    QList<std::pair<QDateTime, int>> actual;
    for (const Change &change : changesOf(zone, qMin(standard.atUtc, daylight.atUtc), end))
        actual.append({change.atUtc, change.to});
    return actual == expected;
}

// The last change of the kind at or before the term's start, or else the first one after it.
std::optional<Change> seed(const QList<Change> &changes, bool daylight, const QDateTime &start)
{
    std::optional<Change> found;
    for (const Change &change : changes) {
        if (change.daylight != daylight)
            continue;
        if (change.atUtc > start)
            return found ? found : change;
        found = change;
    }
    return found;
}

// The change in force at the term's start and, when that is summer time, the changes before
// it back to a standard one; then every change inside the term.
QList<Change> eachChange(const QTimeZone &zone, const QDateTime &start, const QDateTime &end)
{
    QList<Change> before;
    QDateTime at = start;
    for (int step = 0; step < changesBack; ++step) {
        const QTimeZone::OffsetData data = zone.previousTransition(at);
        if (!data.atUtc.isValid())
            break;
        before.prepend(changeOf(zone, data));
        if (!before.first().daylight)
            break;
        at = data.atUtc;
    }
    return before + changesOf(zone, start, end);
}

QByteArray offsetText(int seconds)
{
    const char sign = seconds < 0 ? '-' : '+';
    const int size = qAbs(seconds);
    QByteArray text =
        sign + QByteArray::number(size / secondsInHour).rightJustified(2, '0') +
        QByteArray::number(size % secondsInHour / secondsInMinute).rightJustified(2, '0');
    if (size % secondsInMinute != 0)
        text += QByteArray::number(size % secondsInMinute).rightJustified(2, '0');
    return text;
}

void addPart(QList<QByteArray> *lines, bool daylight, const QDateTime &onClock, int from, int to,
             const QString &abbreviation, const QByteArray &rule = QByteArray())
{
    // tzdata's abbreviations are letters, digits and signs; anything else is left out.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9+:-]+$"));
    const QByteArray kind = daylight ? "DAYLIGHT" : "STANDARD";
    lines->append("BEGIN:" + kind);
    lines->append("DTSTART:" + ZonedTime::wallClock(onClock.date(), onClock.time()));
    if (!rule.isEmpty())
        lines->append("RRULE:" + rule);
    lines->append("TZOFFSETFROM:" + offsetText(from));
    lines->append("TZOFFSETTO:" + offsetText(to));
    if (plain.match(abbreviation).hasMatch())
        lines->append("TZNAME:" + abbreviation.toLatin1());
    lines->append("END:" + kind);
}

void addChange(QList<QByteArray> *lines, const Change &change,
               const QByteArray &rule = QByteArray())
{
    addPart(lines, change.daylight, change.onsetOnClock(), change.from, change.to,
            change.abbreviation, rule);
}

} // namespace

QList<QByteArray> TimeZoneComponent::lines(const QTimeZone &zone, const CalendarTerm &term)
{
    const QDateTime start = QDateTime(term.first(), QTime(0, 0), zone).toUTC();
    const QDateTime end = QDateTime(term.last(), QTime(23, 59, 59), zone).toUTC();

    QList<QByteArray> lines{"BEGIN:VTIMEZONE", "TZID:" + zone.id()};
    const QList<Change> around = changesOf(zone, start.addDays(-lookBackDays), end);
    const std::optional<Change> standard = seed(around, false, start);
    const std::optional<Change> daylight = seed(around, true, start);
    if (standard && daylight && rulesHold(zone, *standard, *daylight, end)) {
        addChange(&lines, *standard, YearlyRule::of(*standard).text());
        addChange(&lines, *daylight, YearlyRule::of(*daylight).text());
    } else if (const QList<Change> changes = eachChange(zone, start, end); !changes.isEmpty()) {
        for (const Change &change : changes)
            addChange(&lines, change);
    } else {
        // Never changed: one part since the epoch, its offset the same on both sides.
        const int offset = zone.offsetFromUtc(start);
        addPart(&lines, false, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), offset, offset,
                zone.abbreviation(start));
    }
    lines.append("END:VTIMEZONE");
    return lines;
}
