#include "calendar/ZoneList.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

constexpr int secondsInHour = 3600;
constexpr int secondsInMinute = 60;

// The zones of Russia in the time zone database, by the cities that name them; of the zones
// with one offset, the one most people live in first.
struct RussianZone {
    const char *id;
    const char *name;
};
constexpr RussianZone russianZones[] = {
    {"Europe/Kaliningrad", "Калининград"},
    {"Europe/Moscow", "Москва"},
    {"Europe/Kirov", "Киров"},
    {"Europe/Volgograd", "Волгоград"},
    {"Europe/Samara", "Самара"},
    {"Europe/Astrakhan", "Астрахань"},
    {"Europe/Saratov", "Саратов"},
    {"Europe/Ulyanovsk", "Ульяновск"},
    {"Asia/Yekaterinburg", "Екатеринбург"},
    {"Asia/Omsk", "Омск"},
    {"Asia/Novosibirsk", "Новосибирск"},
    {"Asia/Krasnoyarsk", "Красноярск"},
    {"Asia/Barnaul", "Барнаул"},
    {"Asia/Tomsk", "Томск"},
    {"Asia/Novokuznetsk", "Новокузнецк"},
    {"Asia/Irkutsk", "Иркутск"},
    {"Asia/Chita", "Чита"},
    {"Asia/Yakutsk", "Якутск"},
    {"Asia/Khandyga", "Хандыга"},
    {"Asia/Vladivostok", "Владивосток"},
    {"Asia/Ust-Nera", "Усть-Нера"},
    {"Asia/Magadan", "Магадан"},
    {"Asia/Sakhalin", "Сахалин"},
    {"Asia/Srednekolymsk", "Среднеколымск"},
    {"Asia/Kamchatka", "Камчатка"},
    {"Asia/Anadyr", "Анадырь"},
};
constexpr int unnamed = int(std::size(russianZones));

// The zone's place in the table above; zones the table lacks come after.
int placeOf(const QByteArray &id)
{
    for (int i = 0; i < unnamed; ++i) {
        if (id == russianZones[i].id)
            return i;
    }
    return unnamed;
}

// "UTC+3", "UTC+5:30", "UTC-3:30".
QString offsetText(int seconds)
{
    const int size = qAbs(seconds);
    QString text =
        QStringLiteral("UTC") + (seconds < 0 ? u'-' : u'+') + QString::number(size / secondsInHour);
    if (const int minutes = size % secondsInHour / secondsInMinute; minutes != 0)
        text += u':' + QString::number(minutes).rightJustified(2, u'0');
    return text;
}

QList<QByteArray> russianIds()
{
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds(QLocale::Russia);
    for (const RussianZone &zone : russianZones) {
        if (!ids.contains(zone.id) && QTimeZone::isTimeZoneIdAvailable(zone.id))
            ids.append(zone.id);
    }
    return ids;
}

bool isUtc(const QByteArray &id)
{
    return id == "UTC" || id == "Etc/UTC";
}

} // namespace

QList<ZoneList::Entry> ZoneList::russian(const QDateTime &at)
{
    struct Placed {
        int offset;
        int place;
        Entry entry;
    };
    QList<Placed> placed;
    for (const QByteArray &id : russianIds()) {
        const QTimeZone zone(id);
        if (zone.isValid())
            placed.append({zone.standardTimeOffset(at), placeOf(id), {id, label(zone, at)}});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return std::tie(a.offset, a.place, a.entry.label) <
               std::tie(b.offset, b.place, b.entry.label);
    });
    QList<Entry> entries;
    for (const Placed &one : placed)
        entries.append(one.entry);
    return entries;
}

QList<ZoneList::Entry> ZoneList::others(const QDateTime &at)
{
    const QList<QByteArray> russianOnes = russianIds();
    QList<Entry> entries{{"UTC", QStringLiteral("UTC")}};
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    std::sort(ids.begin(), ids.end());
    for (const QByteArray &id : ids) {
        // Only the database's own names: "UTC+03:00" and the like are Qt's, no client's.
        if (isUtc(id) || russianOnes.contains(id) || !id.contains('/') || id.startsWith("Etc/"))
            continue;
        const QTimeZone zone(id);
        if (zone.isValid())
            entries.append({id, label(zone, at)});
    }
    return entries;
}

QString ZoneList::label(const QTimeZone &zone, const QDateTime &at)
{
    const QByteArray id = zone.id();
    if (isUtc(id))
        return QStringLiteral("UTC");
    const int place = placeOf(id);
    const QString name =
        place < unnamed ? QString::fromUtf8(russianZones[place].name) : QString::fromLatin1(id);
    return QStringLiteral("%1 (%2)").arg(name, offsetText(zone.standardTimeOffset(at)));
}
