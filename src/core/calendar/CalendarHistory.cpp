#include "calendar/CalendarHistory.h"

#include "settings/GroupSettings.h"

#include <QTimeZone>

namespace {

const QString utcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");

QDateTime momentOf(const QString &text)
{
    QDateTime moment = QDateTime::fromString(text, utcFormat);
    moment.setTimeZone(QTimeZone::utc());
    return moment;
}

} // namespace

QList<CalendarHistory::Event> CalendarHistory::read(const GroupSettings &settings)
{
    QList<Event> events;
    for (const IniText::Entry &entry : settings.section(section())) {
        const QStringList parts = entry.second.split(u' ', Qt::SkipEmptyParts);
        if (entry.first.isEmpty() || parts.size() != 4)
            continue;
        bool number = false;
        Event event{entry.first.toUtf8(), momentOf(parts.at(0)), momentOf(parts.at(1)),
                    parts.at(2).toLatin1(), parts.at(3).toLongLong(&number)};
        if (event.start.isValid() && event.end.isValid() && number)
            events.append(event);
    }
    return events;
}

void CalendarHistory::remember(GroupSettings *settings, const QList<Event> &events)
{
    QList<IniText::Entry> entries;
    entries.reserve(events.size());
    for (const Event &event : events) {
        entries.append(
            {QString::fromUtf8(event.uid),
             QString::fromLatin1(utcText(event.start) + ' ' + utcText(event.end) + ' ' +
                                 event.rule + ' ' + QByteArray::number(event.sequence))});
    }
    settings->setSection(section(), entries);
}

QByteArray CalendarHistory::utcText(const QDateTime &moment)
{
    return moment.toUTC().toString(utcFormat).toLatin1();
}
