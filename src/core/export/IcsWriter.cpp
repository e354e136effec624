#include "export/IcsWriter.h"

#include "AppInfo.h"
#include "calendar/LessonDescription.h"
#include "calendar/TimeZoneComponent.h"
#include "calendar/ZonedTime.h"
#include "export/LineBreaks.h"
#include "timetable/SlotTime.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using Kind = WeekParity::Kind;

constexpr int lineOctets = 75;
constexpr int daysInWeek = 7;

// SEQUENCE counts seconds from here, so that every later export carries a higher one; within
// the same second, one more than the last export's.
const QDateTime sequenceEpoch(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);

qint64 sequenceOf(const IcsWriter::Request &request, const QDateTime &now)
{
    qint64 sequence = qMax<qint64>(0, sequenceEpoch.secsTo(now));
    for (const CalendarHistory::Event &event : request.previous)
        sequence = qMax(sequence, event.sequence + 1);
    return sequence;
}

struct Event {
    int day = 0;
    int firstSlot = 0;
    int lastSlot = 0;
    TimeRange time;
    Lesson lesson;
};

QString dayName(const Week &week, int day)
{
    const QString heading = week.dayHeading(day).simplified();
    return heading.isEmpty() ? QStringLiteral("день %1").arg(day)
                             : QStringLiteral("«%1»").arg(heading);
}

// The lessons of the week as events: each run of equal lessons in slots whose times follow
// one another becomes one. A slot whose time cannot be read ends a run and is listed.
QList<Event> collectEvents(const Week &week, QList<IcsWriter::DaySlot> *unreadable)
{
    std::optional<TimeRange> times[TimetableLayout::lastSlot + 1];
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
        times[slot] = SlotTime::parse(week.slotTime(slot));

    QList<Event> events;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            const Lesson lesson = week.lesson(day, slot);
            if (lesson.isEmpty())
                continue;
            if (!times[slot]) {
                unreadable->append({day, slot});
                continue;
            }
            Event event{day, slot, slot, *times[slot], lesson};
            // A next slot starting before this one ends (times out of order) is another lesson.
            while (event.lastSlot < TimetableLayout::lastSlot) {
                const int next = event.lastSlot + 1;
                if (week.lesson(day, next) != lesson || !times[next] ||
                    times[next]->start < event.time.end)
                    break;
                event.time.end = times[next]->end;
                event.lastSlot = next;
            }
            events.append(event);
            slot = event.lastSlot;
        }
    }
    return events;
}

QString unreadableReport(const Week &week, const QList<IcsWriter::DaySlot> &unreadable)
{
    if (unreadable.isEmpty())
        return QString();
    QStringList lines{
        QStringLiteral("Не удалось прочитать время этих пар, в календарь они не попали:")};
    for (const IcsWriter::DaySlot &at : unreadable) {
        const QString time = week.slotTime(at.slot).trimmed();
        lines.append(QStringLiteral("%1, %2 пара: %3")
                         .arg(dayName(week, at.day), QString::number(at.slot),
                              time.isEmpty() ? QStringLiteral("время не указано")
                                             : QStringLiteral("время «%1»").arg(time)));
    }
    lines.append(QStringLiteral("Время пишется так: «8:30-10:05»."));
    return lines.join(u'\n');
}

// A lesson's identity: the group, the week it belongs to, its subject and which of that
// subject's lessons of the week it is, counted by day and then slot. Neither its day, nor its
// slot, nor its room, nor its lesson type is part of it, so a lesson moved or edited keeps it.
QByteArray uid(const QString &groupId, const std::optional<Kind> &parity, const QString &subject,
               int occurrence)
{
    QStringList parts{groupId};
    if (parity)
        parts.append(*parity == Kind::Numerator ? QStringLiteral("числитель")
                                                : QStringLiteral("знаменатель"));
    parts.append(subject);
    parts.append(QString::number(occurrence));
    return QCryptographicHash::hash(parts.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex() +
           "@zorvel";
}

class Lines {
public:
    void add(const QByteArray &line) { m_bytes += IcsWriter::foldLine(line); }
    void add(const char *name, const QByteArray &value) { add(name + (':' + value)); }
    void addText(const char *name, const QString &text)
    {
        add(name, IcsWriter::escapeText(text).toUtf8());
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The events of the calendar as they are written, with what the group is to remember of them.
class EventWriter {
public:
    EventWriter(const IcsWriter::Request &request, const QDateTime &now, Lines *lines,
                IcsWriter::Calendar *result)
        : m_request(request)
        , m_parity(request.term.first(), request.firstWeek)
        , m_lines(lines)
        , m_result(result)
        , m_stamp(CalendarHistory::utcText(now))
        , m_sequence(sequenceOf(request, now))
        , m_until(ZonedTime::untilUtc(request.zone, request.term.last()))
    {
        for (const QDate &day : request.daysOff)
            m_daysOff.insert(day);
    }

    void addWeek(const IcsWriter::TermWeek &week)
    {
        const QList<Event> events = collectEvents(week.week, &m_result->unreadable);
        m_collected += events.size();
        QHash<QString, int> seen; // lessons of each subject so far
        for (const Event &event : events) {
            const QString subject = event.lesson.subject();
            const int occurrence = ++seen[subject];
            add(week, event, uid(m_request.groupId, week.parity, subject, occurrence));
        }
    }

    // Lessons whose times could be read, in the term or not.
    qsizetype collected() const { return m_collected; }

    // The lessons the last export wrote and this one has not: once more, as cancelled.
    void addCancelled()
    {
        QSet<QByteArray> kept;
        for (const CalendarHistory::Event &event : m_result->written)
            kept.insert(event.uid);
        for (const CalendarHistory::Event &gone : m_request.previous) {
            if (kept.contains(gone.uid))
                continue;
            kept.insert(gone.uid);
            m_lines->add("BEGIN", "VEVENT");
            m_lines->add("UID", gone.uid);
            m_lines->add("SEQUENCE", QByteArray::number(m_sequence));
            m_lines->add("DTSTAMP", m_stamp);
            m_lines->add("DTSTART", CalendarHistory::utcText(gone.start));
            m_lines->add("DTEND", CalendarHistory::utcText(gone.end));
            if (!gone.rule.isEmpty())
                m_lines->add("RRULE", gone.rule);
            m_lines->add("STATUS", "CANCELLED");
            m_lines->add("END", "VEVENT");
            ++m_result->cancelled;
        }
    }

private:
    void add(const IcsWriter::TermWeek &week, const Event &event, const QByteArray &id)
    {
        const QDate &from = m_request.term.first();
        const int step = week.parity ? 2 * daysInWeek : daysInWeek;
        QDate date = week.parity
                         ? m_parity.firstDate(event.day, *week.parity, from)
                         : from.addDays((daysInWeek + event.day - from.dayOfWeek()) % daysInWeek);
        // The series starts on its first lesson that takes place.
        while (date <= m_request.term.last() && m_daysOff.contains(date))
            date = date.addDays(step);
        if (date > m_request.term.last())
            return; // no such day in the term, or every one of them a day off

        QByteArray rule = "FREQ=WEEKLY;";
        if (week.parity)
            rule += "INTERVAL=2;";
        rule += "UNTIL=" + m_until;
        const QTimeZone &zone = m_request.zone;
        m_lines->add("BEGIN", "VEVENT");
        m_lines->add("UID", id);
        m_lines->add("SEQUENCE", QByteArray::number(m_sequence));
        m_lines->add("DTSTAMP", m_stamp);
        m_lines->add(ZonedTime::property("DTSTART", zone, date, event.time.start));
        m_lines->add(ZonedTime::property("DTEND", zone, date, event.time.end));
        m_lines->add("RRULE", rule);
        for (QDate off = date.addDays(step); off <= m_request.term.last();
             off = off.addDays(step)) {
            if (m_daysOff.contains(off))
                m_lines->add(ZonedTime::property("EXDATE", zone, off, event.time.start));
        }
        m_lines->addText("SUMMARY", event.lesson.title());
        if (!event.lesson.room().isEmpty())
            m_lines->addText("LOCATION", event.lesson.room());
        QString description = LessonDescription::text(event.firstSlot, event.lastSlot, event.time);
        if (!m_request.title.isEmpty())
            description += QStringLiteral("\nГруппа: ") + m_request.title;
        m_lines->addText("DESCRIPTION", description);
        m_lines->add("END", "VEVENT");

        ++m_result->events;
        m_result->written.append({id, QDateTime(date, event.time.start, zone).toUTC(),
                                  QDateTime(date, event.time.end, zone).toUTC(), rule, m_sequence});
    }

    const IcsWriter::Request &m_request;
    const WeekParity m_parity;
    Lines *m_lines;
    IcsWriter::Calendar *m_result;
    QSet<QDate> m_daysOff;
    qsizetype m_collected = 0;
    const QByteArray m_stamp;
    const qint64 m_sequence;
    const QByteArray m_until;
};

bool hasNoLessons(const QList<IcsWriter::TermWeek> &weeks)
{
    for (const IcsWriter::TermWeek &week : weeks) {
        if (!week.week.hasNoLessons())
            return false;
    }
    return true;
}

} // namespace

IcsWriter::Request IcsWriter::everyWeek(const Week &week)
{
    Request request;
    request.weeks.append(TermWeek{week, std::nullopt});
    return request;
}

Result<IcsWriter::Calendar> IcsWriter::write(const Request &request, const QDateTime &now)
{
    using Written = Result<Calendar>;
    const CalendarTerm &term = request.term;
    if (!term.first().isValid() || !term.last().isValid()) {
        return Written::failure(QStringLiteral("Не указаны первый и последний день семестра: "
                                               "календарь не создан."));
    }
    if (!term.isValid()) {
        return Written::failure(
            QStringLiteral("Последний день семестра раньше первого: календарь не создан."));
    }
    if (hasNoLessons(request.weeks)) {
        return Written::failure(
            QStringLiteral("В расписании нет ни одной пары: календарь не создан."));
    }

    Calendar result;
    Lines events;
    EventWriter writer(request, now, &events, &result);
    for (const TermWeek &week : request.weeks)
        writer.addWeek(week);
    // The weeks' slots share their times, so the first week's report stands for all of them; a
    // slot whose lessons differ between two weeks is told once, in the order of the grid.
    std::sort(result.unreadable.begin(), result.unreadable.end(),
              [](const DaySlot &a, const DaySlot &b) {
                  return std::pair(a.day, a.slot) < std::pair(b.day, b.slot);
              });
    result.unreadable.erase(std::unique(result.unreadable.begin(), result.unreadable.end(),
                                        [](const DaySlot &a, const DaySlot &b) {
                                            return a.day == b.day && a.slot == b.slot;
                                        }),
                            result.unreadable.end());
    result.unreadableReport = unreadableReport(request.weeks.first().week, result.unreadable);
    if (result.events == 0) {
        if (writer.collected() > 0) {
            return Written::failure(
                QStringLiteral("С %1 по %2 нет ни одной пары: календарь не создан.")
                    .arg(term.first().toString(QStringLiteral("dd.MM.yyyy")),
                         term.last().toString(QStringLiteral("dd.MM.yyyy"))));
        }
        return Written::failure(QStringLiteral(
            "Не удалось прочитать время ни одной пары (оно пишется так: «8:30-10:05»): "
            "календарь не создан."));
    }
    writer.addCancelled();

    Lines lines;
    lines.add("BEGIN", "VCALENDAR");
    lines.add("VERSION", "2.0");
    lines.addText("PRODID",
                  QStringLiteral("-//%1//%2//RU").arg(AppInfo::title(), AppInfo::version()));
    lines.add("CALSCALE", "GREGORIAN");
    // A calendar published whole: a client that honours it removes the cancelled events.
    lines.add("METHOD", "PUBLISH");
    if (!request.title.isEmpty()) {
        // Google and Apple name an imported calendar by the first; RFC 7986 by the second.
        lines.addText("X-WR-CALNAME", request.title);
        lines.addText("NAME", request.title);
    }
    lines.add("X-WR-TIMEZONE", request.zone.id());
    for (const QByteArray &line : TimeZoneComponent::lines(request.zone, term))
        lines.add(line);
    result.bytes = lines.bytes() + events.bytes();
    result.bytes += foldLine("END:VCALENDAR");
    return result;
}

QString IcsWriter::escapeText(const QString &text)
{
    const QString lines = LineBreaks::replaced(text, u"\n");
    QString escaped;
    escaped.reserve(lines.size());
    for (const QChar c : lines) {
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f) {
            continue; // no other control character may stand in a calendar's text
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray IcsWriter::foldLine(const QByteArray &line)
{
    QByteArray folded;
    qsizetype from = 0;
    qsizetype room = lineOctets;
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        while (cut > from && (static_cast<uchar>(line.at(cut)) & 0xC0) == 0x80)
            --cut; // a UTF-8 continuation byte: cut before its character
        folded += line.mid(from, cut - from);
        folded += "\r\n ";
        from = cut;
        room = lineOctets - 1; // the continuation's leading blank counts
    }
    folded += line.mid(from);
    folded += "\r\n";
    return folded;
}
