#include "export/IcsWriter.h"

#include "AppInfo.h"
#include "export/CalendarTerm.h"
#include "export/LineBreaks.h"
#include "timetable/SlotTime.h"
#include "timetable/Week.h"

#include <QCryptographicHash>

#include <optional>

namespace {

constexpr int lineOctets = 75;

// SEQUENCE counts seconds from here, so that every later export carries a higher one.
const QDateTime sequenceEpoch(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);

const QString dash = QStringLiteral("\u2013");

struct Event {
    int day = 0;
    int firstSlot = 0;
    int lastSlot = 0;
    TimeRange time;
    Lesson lesson;
};

// Floating: no time zone, so no local-time rule (a summer-time gap) can shift or void it.
QByteArray floating(const QDate &date, const QTime &time)
{
    return (date.toString(QStringLiteral("yyyyMMdd")) + u'T' +
            time.toString(QStringLiteral("HHmmss")))
        .toLatin1();
}

QString clock(const QTime &time)
{
    return time.toString(QStringLiteral("H:mm"));
}

// "3 пара, 12:20–13:55" or "3–4 пара, 12:20–15:40".
QString describe(const Event &event)
{
    QString numbers = QString::number(event.firstSlot);
    if (event.lastSlot != event.firstSlot)
        numbers += dash + QString::number(event.lastSlot);
    return QStringLiteral("%1 пара, %2%3%4")
        .arg(numbers, clock(event.time.start), dash, clock(event.time.end));
}

QByteArray uid(const QString &group, const Event &event)
{
    const QString key = QStringLiteral("%1\n%2\n%3").arg(group).arg(event.day).arg(event.firstSlot);
    return QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex() + "@zorvel";
}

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

class Lines {
public:
    void add(const char *name, const QByteArray &value)
    {
        m_bytes += IcsWriter::foldLine(name + (':' + value));
    }
    void addText(const char *name, const QString &text)
    {
        add(name, IcsWriter::escapeText(text).toUtf8());
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

Result<IcsWriter::Calendar> IcsWriter::write(const Week &week, const CalendarTerm &term,
                                             const QString &group, const QDateTime &now)
{
    using Written = Result<Calendar>;
    Calendar result;
    if (!term.first().isValid() || !term.last().isValid()) {
        return Written::failure(QStringLiteral("Не указаны первый и последний день семестра: "
                                               "календарь не создан."));
    }
    if (!term.isValid()) {
        return Written::failure(
            QStringLiteral("Последний день семестра раньше первого: календарь не создан."));
    }
    if (week.hasNoLessons()) {
        return Written::failure(
            QStringLiteral("В расписании нет ни одной пары: календарь не создан."));
    }
    const QList<Event> events = collectEvents(week, &result.unreadable);
    result.unreadableReport = unreadableReport(week, result.unreadable);
    if (events.isEmpty()) {
        return Written::failure(QStringLiteral(
            "Не удалось прочитать время ни одной пары (оно пишется так: «8:30-10:05»): "
            "календарь не создан."));
    }

    const QByteArray stamp =
        now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    const QByteArray sequence = QByteArray::number(qMax<qint64>(0, sequenceEpoch.secsTo(now)));
    const QByteArray until = floating(term.last(), QTime(23, 59, 59));

    Lines lines;
    lines.add("BEGIN", "VCALENDAR");
    lines.add("VERSION", "2.0");
    lines.addText("PRODID",
                  QStringLiteral("-//%1//%2//RU").arg(AppInfo::title(), AppInfo::version()));
    lines.add("CALSCALE", "GREGORIAN");
    for (const Event &event : events) {
        const QDate date = term.first().addDays(
            (Week::lastDay + event.day - term.first().dayOfWeek()) % Week::lastDay);
        if (date > term.last())
            continue; // the term is shorter than a week and misses this day
        lines.add("BEGIN", "VEVENT");
        lines.add("UID", uid(group, event));
        lines.add("SEQUENCE", sequence);
        lines.add("DTSTAMP", stamp);
        lines.add("DTSTART", floating(date, event.time.start));
        lines.add("DTEND", floating(date, event.time.end));
        lines.add("RRULE", "FREQ=WEEKLY;UNTIL=" + until);
        lines.addText("SUMMARY", event.lesson.title());
        if (!event.lesson.room().isEmpty())
            lines.addText("LOCATION", event.lesson.room());
        lines.addText("DESCRIPTION", describe(event));
        lines.add("END", "VEVENT");
        ++result.events;
    }
    lines.add("END", "VCALENDAR");

    if (result.events == 0) {
        return Written::failure(QStringLiteral("С %1 по %2 нет ни одной пары: календарь не создан.")
                                    .arg(term.first().toString(QStringLiteral("dd.MM.yyyy")),
                                         term.last().toString(QStringLiteral("dd.MM.yyyy"))));
    }
    result.bytes = lines.bytes();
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
