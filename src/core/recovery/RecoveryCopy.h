#pragma once

#include "shared/Result.h"
#include "timetable/Week.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// What a recovery copy holds: the working folder it belongs to and the group's id (from its
// settings file, so that a copy of a folder renamed or moved still finds its group), the
// computer and the time it was written at, the week in the grid, and the week it started from
// (file.txt as loaded or last saved when the first unsaved edit was made), so that a restore takes
// back only what the edits changed. A copy of an earlier version of the program has no base.
class RecoveryCopy {
public:
    RecoveryCopy() = default;
    // A copy with no base: taken back, it gives every lesson cell its own text.
    RecoveryCopy(const QString &folder, const QDateTime &time, const Week &week);
    RecoveryCopy(const QString &folder, const QDateTime &time, const Week &base, const Week &week,
                 const QString &host, const QString &groupId = QString());

    const QString &folder() const { return m_folder; }
    // Empty when the group had no id, or the copy does not say.
    const QString &groupId() const { return m_groupId; }
    const QDateTime &time() const { return m_time; }
    const Week &week() const { return m_week; }
    bool hasBase() const { return m_hasBase; }
    // The week the edits started from; the copy's own week when it has no base.
    const Week &base() const { return m_hasBase ? m_base : m_week; }
    // The computer's name, or empty when the copy does not say.
    const QString &host() const { return m_host; }

    // The second week of a group of two, with the week its edits started from (file2.txt as
    // loaded or saved, or the first week's copy it began as).
    struct Second {
        Week base;
        Week week;
    };
    void setSecond(const Week &base, const Week &week);
    const std::optional<Second> &second() const { return m_second; }

    // A UTF-8 JSON document, written directly, without a document tree: the copy of a week of
    // large texts must cost little more than its bytes. The base is kept only for the cells
    // where it differs from the week.
    QByteArray toBytes() const;
    // The copy, or, when the bytes are not a whole one, what is wrong, in Russian. Reads the
    // copies of earlier versions too.
    static Result<RecoveryCopy> fromBytes(const QByteArray &bytes);

private:
    QString m_folder;
    QString m_groupId;
    QDateTime m_time;
    Week m_base;
    Week m_week;
    QString m_host;
    bool m_hasBase = false;
    std::optional<Second> m_second;
};
