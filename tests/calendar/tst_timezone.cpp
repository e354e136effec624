// The calendar's time zone: the VTIMEZONE component over a term, the zoned date-times, the
// UTC end of the repetition, and the zone a calendar takes by default. What a client makes of
// them is checked by the real parsers (tests/python/check_zones.py).
#include "calendar/DefaultZone.h"
#include "calendar/TimeZoneComponent.h"
#include "calendar/ZonedTime.h"
#include "export/CalendarTerm.h"

#include <QTest>

class TimeZoneTest : public QObject {
    Q_OBJECT

private slots:
    void component_data();
    void component();
    void zonedProperty_data();
    void zonedProperty();
    void untilIsTheLastDaysEndInUtc_data();
    void untilIsTheLastDaysEndInUtc();
    void defaultZone_data();
    void defaultZone();
    void defaultZoneFollowsTheSystem();
};

Q_DECLARE_METATYPE(DefaultZone::Source)

namespace {

QTimeZone zoneNamed(const QByteArray &id)
{
    return id == "UTC" ? QTimeZone::utc() : QTimeZone(id);
}

QString part(const char *kind, const char *start, const char *rule, const char *from,
             const char *to, const char *name)
{
    QStringList lines{QStringLiteral("BEGIN:%1").arg(QLatin1String(kind)),
                      QStringLiteral("DTSTART:%1").arg(QLatin1String(start))};
    if (*rule)
        lines.append(QStringLiteral("RRULE:%1").arg(QLatin1String(rule)));
    lines << QStringLiteral("TZOFFSETFROM:%1").arg(QLatin1String(from))
          << QStringLiteral("TZOFFSETTO:%1").arg(QLatin1String(to))
          << QStringLiteral("TZNAME:%1").arg(QLatin1String(name))
          << QStringLiteral("END:%1").arg(QLatin1String(kind));
    return lines.join(u'\n');
}

QString zoneLines(const char *id, const QStringList &parts)
{
    return QStringList{QStringLiteral("BEGIN:VTIMEZONE"),
                       QStringLiteral("TZID:%1").arg(QLatin1String(id)), parts.join(u'\n'),
                       QStringLiteral("END:VTIMEZONE")}
        .join(u'\n');
}

const char *const lastSundayOfMarch = "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU";
const char *const lastSundayOfOctober = "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU";

} // namespace

void TimeZoneTest::component_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("lines");

    QTest::newRow("Berlin, spring: yearly rules, in force from before the term")
        << QByteArray("Europe/Berlin") << QDate(2027, 2, 8) << QDate(2027, 6, 30)
        << zoneLines(
               "Europe/Berlin",
               {part("STANDARD", "20261025T030000", lastSundayOfOctober, "+0200", "+0100", "CET"),
                part("DAYLIGHT", "20260329T020000", lastSundayOfMarch, "+0100", "+0200", "CEST")});
    QTest::newRow("Berlin, autumn: the standard rule from the year before")
        << QByteArray("Europe/Berlin") << QDate(2026, 9, 1) << QDate(2026, 12, 31)
        << zoneLines(
               "Europe/Berlin",
               {part("STANDARD", "20251026T030000", lastSundayOfOctober, "+0200", "+0100", "CET"),
                part("DAYLIGHT", "20260329T020000", lastSundayOfMarch, "+0100", "+0200", "CEST")});
    QTest::newRow("New York: the second and the first Sunday")
        << QByteArray("America/New_York") << QDate(2027, 2, 8) << QDate(2027, 6, 30)
        << zoneLines("America/New_York",
                     {part("STANDARD", "20261101T020000", "FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
                           "-0400", "-0500", "EST"),
                      part("DAYLIGHT", "20260308T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
                           "-0500", "-0400", "EDT")});
    QTest::newRow("Mexico City drops summer time: each change a part of its own")
        << QByteArray("America/Mexico_City") << QDate(2022, 9, 5) << QDate(2023, 6, 30)
        << zoneLines("America/Mexico_City",
                     {part("STANDARD", "20211031T020000", "", "-0500", "-0600", "CST"),
                      part("DAYLIGHT", "20220403T020000", "", "-0600", "-0500", "CDT"),
                      part("STANDARD", "20221030T020000", "", "-0500", "-0600", "CST")});
    QTest::newRow("Moscow, fixed since 2014: one standard part")
        << QByteArray("Europe/Moscow") << QDate(2027, 2, 8) << QDate(2027, 6, 30)
        << zoneLines("Europe/Moscow",
                     {part("STANDARD", "20141026T020000", "", "+0400", "+0300", "MSK")});
    QTest::newRow("UTC: one part since 1970")
        << QByteArray("UTC") << QDate(2027, 2, 8) << QDate(2027, 6, 30)
        << zoneLines("UTC", {part("STANDARD", "19700101T000000", "", "+0000", "+0000", "UTC")});
    QTest::newRow("a zone of a fixed offset: one part since 1970")
        << QByteArray("UTC+03:00") << QDate(2027, 2, 8) << QDate(2027, 6, 30)
        << zoneLines("UTC+03:00",
                     {part("STANDARD", "19700101T000000", "", "+0300", "+0300", "UTC+03:00")});
}

void TimeZoneTest::component()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, lines);

    const QList<QByteArray> made =
        TimeZoneComponent::lines(zoneNamed(zone), CalendarTerm(first, last));
    QCOMPARE(QString::fromLatin1(made.join('\n')), lines);
}

void TimeZoneTest::zonedProperty_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("a lesson after the March switch keeps its wall-clock time")
        << QByteArray("Europe/Berlin") << QByteArray("DTSTART") << QDate(2027, 3, 29)
        << QTime(8, 30) << QByteArray("DTSTART;TZID=Europe/Berlin:20270329T083000");
    QTest::newRow("a day off in the same form")
        << QByteArray("Europe/Moscow") << QByteArray("EXDATE") << QDate(2027, 2, 23)
        << QTime(10, 10) << QByteArray("EXDATE;TZID=Europe/Moscow:20270223T101000");
    QTest::newRow("UTC by name") << QByteArray("UTC") << QByteArray("DTEND") << QDate(2027, 2, 8)
                                 << QTime(18, 20) << QByteArray("DTEND;TZID=UTC:20270208T182000");
    QTest::newRow("a colon in the zone's id is quoted")
        << QByteArray("UTC+03:00") << QByteArray("DTSTART") << QDate(2027, 2, 8) << QTime(8, 30)
        << QByteArray("DTSTART;TZID=\"UTC+03:00\":20270208T083000");
}

void TimeZoneTest::zonedProperty()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, name);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QByteArray, line);

    QCOMPARE(ZonedTime::property(name.constData(), zoneNamed(zone), date, time), line);
}

void TimeZoneTest::untilIsTheLastDaysEndInUtc_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QByteArray>("until");

    QTest::newRow("Berlin in summer")
        << QByteArray("Europe/Berlin") << QDate(2027, 6, 30) << QByteArray("20270630T215959Z");
    QTest::newRow("Berlin in winter")
        << QByteArray("Europe/Berlin") << QDate(2026, 12, 31) << QByteArray("20261231T225959Z");
    QTest::newRow("Moscow") << QByteArray("Europe/Moscow") << QDate(2027, 6, 30)
                            << QByteArray("20270630T205959Z");
    QTest::newRow("Kamchatka, twelve hours ahead")
        << QByteArray("Asia/Kamchatka") << QDate(2027, 6, 30) << QByteArray("20270630T115959Z");
    QTest::newRow("west of UTC the last day ends on the next day in UTC")
        << QByteArray("America/New_York") << QDate(2026, 12, 31) << QByteArray("20270101T045959Z");
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2027, 6, 30)
                         << QByteArray("20270630T235959Z");
}

void TimeZoneTest::untilIsTheLastDaysEndInUtc()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, last);
    QFETCH(QByteArray, until);

    QCOMPARE(ZonedTime::untilUtc(zoneNamed(zone), last), until);
}

void TimeZoneTest::defaultZone_data()
{
    QTest::addColumn<QByteArray>("systemId");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<DefaultZone::Source>("source");

    using Source = DefaultZone::Source;
    QTest::newRow("Moscow") << QByteArray("Europe/Moscow") << QByteArray("Europe/Moscow")
                            << Source::System;
    QTest::newRow("Novosibirsk") << QByteArray("Asia/Novosibirsk") << QByteArray("Asia/Novosibirsk")
                                 << Source::System;
    QTest::newRow("London is a place, not UTC")
        << QByteArray("Europe/London") << QByteArray("Europe/London") << Source::System;
    QTest::newRow("Reykjavik, always at UTC's offset, is a place too")
        << QByteArray("Atlantic/Reykjavik") << QByteArray("Atlantic/Reykjavik") << Source::System;
    QTest::newRow("UTC") << QByteArray("UTC") << QByteArray("UTC") << Source::SystemIsUtc;
    QTest::newRow("Etc/UTC, as Debian sets it")
        << QByteArray("Etc/UTC") << QByteArray("UTC") << Source::SystemIsUtc;
    QTest::newRow("Etc/GMT") << QByteArray("Etc/GMT") << QByteArray("UTC") << Source::SystemIsUtc;
    QTest::newRow("Universal") << QByteArray("Universal") << QByteArray("UTC")
                               << Source::SystemIsUtc;
    QTest::newRow("no zone named") << QByteArray() << QByteArray("UTC") << Source::SystemUnknown;
    QTest::newRow("a zone that does not exist")
        << QByteArray("Nowhere/Atlantis") << QByteArray("UTC") << Source::SystemUnknown;
    QTest::newRow("an old name of a zone, not listed but still set")
        << QByteArray("Europe/Kiev") << QByteArray("Europe/Kiev") << Source::System;
    QTest::newRow("a word that names no zone")
        << QByteArray("garbage") << QByteArray("UTC") << Source::SystemUnknown;
    QTest::newRow("a rule written in TZ instead of a zone")
        << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << QByteArray("UTC") << Source::SystemUnknown;
}

void TimeZoneTest::defaultZone()
{
    QFETCH(QByteArray, systemId);
    QFETCH(QByteArray, zone);
    QFETCH(DefaultZone::Source, source);

    const DefaultZone chosen = DefaultZone::forSystemId(systemId);
    QCOMPARE(chosen.zone().id(), zone);
    QVERIFY(chosen.zone().isValid());
    QCOMPARE(chosen.source(), source);
    if (source == DefaultZone::Source::System)
        QVERIFY2(chosen.notice().isEmpty(), qPrintable(chosen.notice()));
    else
        QVERIFY2(chosen.notice().contains(QStringLiteral("по UTC")), qPrintable(chosen.notice()));
}

void TimeZoneTest::defaultZoneFollowsTheSystem()
{
    const QByteArray saved = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
    });
    qputenv("TZ", "Asia/Yekaterinburg");
    QCOMPARE(DefaultZone::fromSystem().zone().id(), QByteArray("Asia/Yekaterinburg"));
    qputenv("TZ", "Etc/UTC");
    QCOMPARE(DefaultZone::fromSystem().source(), DefaultZone::Source::SystemIsUtc);
}

QTEST_GUILESS_MAIN(TimeZoneTest)
#include "tst_timezone.moc"
