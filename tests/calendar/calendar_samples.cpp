// Writes small calendars made from the calendar's rules alone (zone, term, holidays, two
// weeks, descriptions), for the check by the real parsers (tests/python/check_zones.py), and
// what each one holds as JSON, from which the check works out what a client must show.
//   calendar_samples FOLDER
#include "calendar/DefaultZone.h"
#include "calendar/LessonDescription.h"
#include "calendar/PublicHolidays.h"
#include "calendar/TermProposal.h"
#include "calendar/TimeZoneComponent.h"
#include "calendar/ZonedTime.h"
#include "export/CalendarTerm.h"
#include "export/ExportFile.h"
#include "timetable/SlotTime.h"
#include "timetable/WeekParity.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimeZone>

namespace {

using Kind = WeekParity::Kind;

constexpr int lineOctets = 75;
constexpr int daysInWeek = 7;
const QByteArray stamp = "20270120T091500Z";

enum class Weeks { Every, Numerator, Denominator };

struct SampleLesson {
    int day; // 1 Monday ... 7 Sunday
    int firstSlot;
    int lastSlot;
    QString firstTime; // the first and the last slot's time texts, as the grid holds them
    QString lastTime;
    QString subject;
    QString room;
    Weeks weeks = Weeks::Every;
};

struct Sample {
    QString name;
    QTimeZone zone;
    CalendarTerm term;
    Kind firstWeek;
    QList<SampleLesson> lessons;
};

const QString first = QStringLiteral("8:30-10:00");
const QString second = QStringLiteral("10:10-11:40");
const QString third = QStringLiteral("11:50-13:20");
const QString fourth = QStringLiteral("13:30-15:00");
const QString sixth = QStringLiteral("16:50-18:20");

SampleLesson lesson(int day, int slot, const QString &time, const QString &subject,
                    const QString &room, Weeks weeks = Weeks::Every)
{
    return SampleLesson{day, slot, slot, time, time, subject, room, weeks};
}

QList<Sample> samples()
{
    const QString analysis = QStringLiteral("Мат. анализ - лекция");
    const QString physics = QStringLiteral("Физика - лаб.");
    const QString sport = QStringLiteral("Физкультура - практика");
    const QString history = QStringLiteral("История - лекция");
    const QString chemistry = QStringLiteral("Химия - практика");
    const QTimeZone moscow("Europe/Moscow");
    return {
        {QStringLiteral("berlin-march"),
         QTimeZone("Europe/Berlin"),
         CalendarTerm(QDate(2027, 3, 1), QDate(2027, 4, 30)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214")),
          SampleLesson{Qt::Wednesday, 2, 3, second, third, physics, QStringLiteral("12а")},
          lesson(Qt::Friday, 6, sixth, sport, QStringLiteral("Зал"))}},
        {QStringLiteral("moscow-spring"),
         moscow,
         TermProposal::propose(QDate(2027, 1, 20)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214")),
          lesson(Qt::Tuesday, 2, second, history, QStringLiteral("Акт.")),
          lesson(Qt::Saturday, 1, first, sport, QStringLiteral("Зал")),
          lesson(Qt::Sunday, 4, fourth, chemistry, QStringLiteral("305"))}},
        {QStringLiteral("moscow-new-year"),
         moscow,
         CalendarTerm(QDate(2026, 12, 14), QDate(2027, 1, 31)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214")),
          lesson(Qt::Thursday, 2, second, history, QStringLiteral("Акт.")),
          lesson(Qt::Friday, 6, sixth, sport, QStringLiteral("Зал"))}},
        {QStringLiteral("two-weeks-numerator-first"),
         moscow,
         TermProposal::propose(QDate(2026, 8, 20)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214")),
          lesson(Qt::Monday, 2, second, history, QStringLiteral("Акт."), Weeks::Numerator),
          lesson(Qt::Monday, 3, third, chemistry, QStringLiteral("305"), Weeks::Denominator),
          SampleLesson{Qt::Wednesday, 2, 3, second, third, physics, QStringLiteral("12а"),
                       Weeks::Denominator}}},
        {QStringLiteral("two-weeks-denominator-first"),
         moscow,
         CalendarTerm(QDate(2026, 9, 2), QDate(2026, 12, 31)),
         Kind::Denominator,
         {lesson(Qt::Monday, 2, second, history, QStringLiteral("Акт."), Weeks::Numerator),
          lesson(Qt::Wednesday, 3, third, chemistry, QStringLiteral("305"), Weeks::Denominator),
          lesson(Qt::Wednesday, 4, fourth, analysis, QStringLiteral("214"), Weeks::Numerator)}},
        {QStringLiteral("utc"),
         DefaultZone::forSystemId("Etc/UTC").zone(),
         CalendarTerm(QDate(2027, 2, 8), QDate(2027, 3, 31)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214"))}},
        {QStringLiteral("fixed-offset"),
         QTimeZone("UTC+03:00"),
         CalendarTerm(QDate(2027, 2, 8), QDate(2027, 3, 31)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214")),
          lesson(Qt::Tuesday, 2, second, history, QStringLiteral("Акт."))}},
        {QStringLiteral("new-york"),
         QTimeZone("America/New_York"),
         CalendarTerm(QDate(2027, 3, 1), QDate(2027, 3, 30)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214")),
          lesson(Qt::Tuesday, 6, QStringLiteral("19:00-20:30"), sport, QStringLiteral("Зал"))}},
        {QStringLiteral("sydney"),
         QTimeZone("Australia/Sydney"),
         CalendarTerm(QDate(2027, 3, 1), QDate(2027, 4, 30)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214"))}},
        {QStringLiteral("mexico-city"),
         QTimeZone("America/Mexico_City"),
         CalendarTerm(QDate(2022, 9, 5), QDate(2023, 6, 30)),
         Kind::Numerator,
         {lesson(Qt::Monday, 1, first, analysis, QStringLiteral("214"))}},
    };
}

QString escaped(const QString &text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u';', QStringLiteral("\\;"));
    out.replace(u',', QStringLiteral("\\,"));
    return out;
}

Kind kindOf(Weeks weeks)
{
    return weeks == Weeks::Numerator ? Kind::Numerator : Kind::Denominator;
}

bool inWeeks(const WeekParity &parity, Weeks weeks, const QDate &date)
{
    return weeks == Weeks::Every || parity.kindOf(date) == kindOf(weeks);
}

QList<QByteArray> calendar(const Sample &sample)
{
    const WeekParity parity(sample.term.first(), sample.firstWeek);
    const QList<QDate> holidays = PublicHolidays::within(sample.term);
    QList<QByteArray> lines{"BEGIN:VCALENDAR", "VERSION:2.0",
                            "PRODID:-//Зорвел//calendar_samples//RU", "CALSCALE:GREGORIAN"};
    lines += TimeZoneComponent::lines(sample.zone, sample.term);
    int number = 0;
    for (const SampleLesson &lesson : sample.lessons) {
        ++number;
        const TimeRange time{SlotTime::parse(lesson.firstTime)->start,
                             SlotTime::parse(lesson.lastTime)->end};
        const QDate &from = sample.term.first();
        const QDate date =
            lesson.weeks == Weeks::Every
                ? from.addDays((daysInWeek + lesson.day - from.dayOfWeek()) % daysInWeek)
                : parity.firstDate(lesson.day, kindOf(lesson.weeks), from);
        lines.append("BEGIN:VEVENT");
        lines.append("UID:" + sample.name.toLatin1() + '-' + QByteArray::number(number) +
                     "@calendar-samples");
        lines.append("DTSTAMP:" + stamp);
        lines.append(ZonedTime::property("DTSTART", sample.zone, date, time.start));
        lines.append(ZonedTime::property("DTEND", sample.zone, date, time.end));
        lines.append("RRULE:FREQ=WEEKLY;" +
                     QByteArray(lesson.weeks == Weeks::Every ? "" : "INTERVAL=2;") +
                     "UNTIL=" + ZonedTime::untilUtc(sample.zone, sample.term.last()));
        for (const QDate &holiday : holidays) {
            if (holiday.dayOfWeek() == lesson.day && inWeeks(parity, lesson.weeks, holiday))
                lines.append(ZonedTime::property("EXDATE", sample.zone, holiday, time.start));
        }
        lines.append("SUMMARY:" + escaped(lesson.subject).toUtf8());
        lines.append("LOCATION:" + escaped(lesson.room).toUtf8());
        lines.append(
            "DESCRIPTION:" +
            escaped(LessonDescription::text(lesson.firstSlot, lesson.lastSlot, time)).toUtf8());
        lines.append("END:VEVENT");
    }
    lines.append("END:VCALENDAR");
    return lines;
}

QJsonObject manifest(const Sample &sample)
{
    static const char *const weekNames[] = {"every", "numerator", "denominator"};
    QJsonArray lessons;
    for (const SampleLesson &lesson : sample.lessons) {
        lessons.append(QJsonObject{
            {QStringLiteral("day"), lesson.day},
            {QStringLiteral("firstSlot"), lesson.firstSlot},
            {QStringLiteral("lastSlot"), lesson.lastSlot},
            {QStringLiteral("firstTime"), lesson.firstTime},
            {QStringLiteral("lastTime"), lesson.lastTime},
            {QStringLiteral("subject"), lesson.subject},
            {QStringLiteral("room"), lesson.room},
            {QStringLiteral("weeks"), QLatin1String(weekNames[static_cast<int>(lesson.weeks)])},
        });
    }
    return QJsonObject{
        {QStringLiteral("name"), sample.name},
        {QStringLiteral("zone"), QString::fromLatin1(sample.zone.id())},
        {QStringLiteral("offset"),
         sample.zone.offsetFromUtc(QDateTime(sample.term.first(), QTime(12, 0), sample.zone))},
        {QStringLiteral("first"), sample.term.first().toString(Qt::ISODate)},
        {QStringLiteral("last"), sample.term.last().toString(Qt::ISODate)},
        {QStringLiteral("firstWeek"),
         QLatin1String(sample.firstWeek == Kind::Numerator ? "numerator" : "denominator")},
        {QStringLiteral("lessons"), lessons},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: calendar_samples FOLDER\n";
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    QJsonArray all;
    for (const Sample &sample : samples()) {
        QByteArray bytes;
        for (const QByteArray &line : calendar(sample)) {
            // These calendars are not folded, so every line must fit as it stands.
            if (line.size() > lineOctets) {
                err << sample.name << ": a line too long: " << line << '\n';
                return 1;
            }
            bytes += line + "\r\n";
        }
        const Outcome outcome =
            ExportFile::write(folder.filePath(sample.name + QStringLiteral(".ics")), bytes);
        if (!outcome.ok()) {
            err << outcome.reason() << '\n';
            return 1;
        }
        all.append(manifest(sample));
    }
    const Outcome outcome = ExportFile::write(folder.filePath(QStringLiteral("samples.json")),
                                              QJsonDocument(all).toJson());
    if (!outcome.ok()) {
        err << outcome.reason() << '\n';
        return 1;
    }
    return 0;
}
