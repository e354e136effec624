#pragma once

#include "timetable/Week.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// What a recovery copy holds: the working folder it belongs to, when it was written and the
// whole week. Only the lesson cells count when it is compared or restored: the headings and
// labels come from file.txt at the load, so a hand edit of them made after a crash stays.
class RecoveryCopy {
public:
    RecoveryCopy() = default;
    RecoveryCopy(const QString &folder, const QDateTime &time, const Week &week)
        : m_folder(folder)
        , m_time(time)
        , m_week(week)
    {
    }

    const QString &folder() const { return m_folder; }
    const QDateTime &time() const { return m_time; }
    const Week &week() const { return m_week; }

    // A small UTF-8 JSON document.
    QByteArray toBytes() const;
    // Nothing when the bytes are not a whole copy; `why` then says what is wrong, in Russian.
    static std::optional<RecoveryCopy> fromBytes(const QByteArray &bytes, QString *why);

    // True when every subject and room cell equals the one in `loaded`.
    bool sameLessons(const Week &loaded) const;
    // `loaded` with this copy's subject and room cells.
    Week restoredOnto(const Week &loaded) const;

private:
    QString m_folder;
    QDateTime m_time;
    Week m_week;
};
