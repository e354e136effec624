#include "rooms/RoomCheck.h"

#include "rooms/RoomName.h"
#include "timetable/SlotTime.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace {

constexpr int daysInWeek = 7;
constexpr int numerator = 0;
constexpr int denominator = 1;

// The one calendar of groups that have no term: any Monday will do, since only how their weeks
// line up matters.
const QDate &sharedMonday()
{
    static const QDate monday(2001, 1, 1);
    return monday;
}

// A lesson with a room: where it stands in its group.
struct Place {
    int group;
    int week;
    int slot;
};

using SlotTimes = std::array<std::optional<TimeRange>, TimetableLayout::lastSlot + 1>;

SlotTimes slotTimes(const Week &week)
{
    SlotTimes times;
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
        times[slot] = SlotTime::parse(week.slotTime(slot));
    return times;
}

bool overlap(const SlotTimes &a, int slotA, const SlotTimes &b, int slotB)
{
    const std::optional<TimeRange> &ra = a[slotA];
    const std::optional<TimeRange> &rb = b[slotB];
    if (!ra || !rb)
        return slotA == slotB;
    return ra->start < rb->end && rb->start < ra->end;
}

QString subjectKey(const Lesson &lesson)
{
    return lesson.subjectCell().simplified().toCaseFolded();
}

// One lecture for several groups: the same subject cell in the same room at the same time.
bool attendedTogether(const Lesson &a, const Lesson &b)
{
    const QString key = subjectKey(a);
    return !key.isEmpty() && key == subjectKey(b);
}

// The week of `group` on `date`, when it meets `other`: a group without a term keeps to the
// other's calendar, and two without one to the shared one.
int weekOn(const RoomGroup &group, const RoomGroup &other, const QDate &date)
{
    if (!group.hasTwoWeeks())
        return numerator;
    const RoomGroup *calendar = group.term ? &group : other.term ? &other : nullptr;
    const WeekParity parity = calendar ? WeekParity(calendar->term->first(), calendar->firstWeek)
                                       : WeekParity(sharedMonday(), WeekParity::Kind::Numerator);
    return parity.kindOf(date) == WeekParity::Kind::Numerator ? numerator : denominator;
}

// Bit (weekA * 2 + weekB) set when week weekA of `a` and week weekB of `b` fall on a common
// date that is `day`: both weeks alternate, so two weeks running show every pair there is.
int meetings(const RoomGroup &a, const RoomGroup &b, int day)
{
    QDate from = sharedMonday();
    QDate to = from.addDays(2 * daysInWeek - 1);
    if (a.term || b.term) {
        const CalendarTerm &some = a.term ? *a.term : *b.term;
        from = some.first();
        to = some.last();
        if (a.term && b.term) {
            from = std::max(a.term->first(), b.term->first());
            to = std::min(a.term->last(), b.term->last());
        }
    }
    int mask = 0;
    QDate date = from.addDays((daysInWeek + day - from.dayOfWeek()) % daysInWeek);
    for (int run = 0; run < 2 && date <= to; ++run, date = date.addDays(daysInWeek))
        mask |= 1 << (weekOn(a, b, date) * 2 + weekOn(b, a, date));
    return mask;
}

RoomClash::Weeks weeksOf(int mask, bool twoWeeks)
{
    const int both = (1 << numerator) | (1 << denominator);
    if (!twoWeeks || mask == both)
        return RoomClash::Weeks::Every;
    return mask == (1 << numerator) ? RoomClash::Weeks::Numerator : RoomClash::Weeks::Denominator;
}

// One pair of lessons, whatever the weeks: the weeks of each side in which it clashes gather
// here, so a lesson met in both weeks is one clash.
using HitKey = std::tuple<int, int, int, int, int, QString, QString, QString, QString>;
struct HitWeeks {
    int a = 0;
    int b = 0;
};

// The groups in the order their clashes are given: the open one first, then by title as a
// person sorts them, then by folder.
QList<int> ranks(const QList<RoomGroup> &groups)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const RoomGroup &a = groups.at(x);
        const RoomGroup &b = groups.at(y);
        if (a.open != b.open)
            return a.open;
        const int byTitle = collator.compare(a.title, b.title);
        if (byTitle != 0)
            return byTitle < 0;
        if (a.title != b.title)
            return a.title < b.title;
        return a.folder < b.folder;
    });
    QList<int> rank(groups.size());
    for (int at = 0; at < int(order.size()); ++at)
        rank[order[at]] = at;
    return rank;
}

RoomClash::Side side(const RoomGroup &group, int slot, const Lesson &lesson, int weeks)
{
    RoomClash::Side side;
    side.title = group.title;
    side.folder = group.folder;
    side.slot = slot;
    side.time = group.weeks.first().slotTime(slot);
    side.lesson = lesson;
    side.twoWeeks = group.hasTwoWeeks();
    side.weeks = weeksOf(weeks, side.twoWeeks);
    side.open = group.open;
    return side;
}

} // namespace

QList<RoomClash> RoomCheck::clashes(const QList<RoomGroup> &groups)
{
    const int count = int(groups.size());
    std::vector<SlotTimes> times(count);
    // Day by day, the lessons of every room.
    std::array<QHash<QString, QList<Place>>, daysInWeek + 1> rooms;
    for (int g = 0; g < count; ++g) {
        const RoomGroup &group = groups.at(g);
        if (group.weeks.isEmpty())
            continue;
        times[g] = slotTimes(group.weeks.first());
        for (int w = 0; w < int(group.weeks.size()); ++w) {
            const Week &week = group.weeks.at(w);
            for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
                for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot;
                     ++slot) {
                    const QString key = RoomName::key(week.text(Week::roomCol(day), slot));
                    if (!key.isEmpty())
                        rooms[day][key].append(Place{g, w, slot});
                }
            }
        }
    }

    QHash<qint64, int> met; // by pair of groups and day, worked out once
    std::map<HitKey, HitWeeks> hits;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (const QList<Place> &places : std::as_const(rooms[day])) {
            for (qsizetype i = 0; i < places.size(); ++i) {
                for (qsizetype j = i + 1; j < places.size(); ++j) {
                    const Place &p = places.at(i);
                    const Place &q = places.at(j);
                    const RoomGroup &a = groups.at(p.group);
                    const RoomGroup &b = groups.at(q.group);
                    if (p.group == q.group || (!a.folder.isEmpty() && a.folder == b.folder))
                        continue;
                    if (!overlap(times[p.group], p.slot, times[q.group], q.slot))
                        continue;
                    const Lesson la = a.weeks.at(p.week).lesson(day, p.slot);
                    const Lesson lb = b.weeks.at(q.week).lesson(day, q.slot);
                    if (attendedTogether(la, lb))
                        continue;
                    const qint64 pair = (qint64(p.group) * count + q.group) * 8 + day;
                    auto found = met.find(pair);
                    if (found == met.end())
                        found = met.insert(pair, meetings(a, b, day));
                    if ((found.value() & (1 << (p.week * 2 + q.week))) == 0)
                        continue;
                    HitWeeks &weeks =
                        hits[HitKey(p.group, q.group, day, p.slot, q.slot, la.subjectCell(),
                                    la.room(), lb.subjectCell(), lb.room())];
                    weeks.a |= 1 << p.week;
                    weeks.b |= 1 << q.week;
                }
            }
        }
    }

    const QList<int> rank = ranks(groups);
    struct Ranked {
        RoomClash clash;
        std::tuple<int, int, int, int, int, int, int> order;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(hits.size());
    for (const auto &[key, weeks] : hits) {
        const auto &[ga, gb, day, slotA, slotB, subjectA, roomA, subjectB, roomB] = key;
        RoomClash clash;
        clash.day = day;
        clash.first = side(groups.at(ga), slotA, Lesson(subjectA, roomA), weeks.a);
        clash.second = side(groups.at(gb), slotB, Lesson(subjectB, roomB), weeks.b);
        int rankFirst = rank.at(ga);
        int rankSecond = rank.at(gb);
        if (rankSecond < rankFirst) {
            std::swap(clash.first, clash.second);
            std::swap(rankFirst, rankSecond);
        }
        ranked.push_back(
            {clash, std::make_tuple(rankFirst, rankSecond, day, clash.first.slot, clash.second.slot,
                                    int(clash.first.weeks), int(clash.second.weeks))});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked &x, const Ranked &y) { return x.order < y.order; });
    QList<RoomClash> found;
    found.reserve(qsizetype(ranked.size()));
    for (const Ranked &each : ranked)
        found.append(each.clash);
    return found;
}
