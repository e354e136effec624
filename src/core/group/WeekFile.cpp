#include "group/WeekFile.h"

#include "shared/FileReason.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

WeekFile::WeekFile(const QString &fileName)
    : m_fileName(fileName)
{
}

QString WeekFile::load(const QString &path)
{
    const Result<TimetableFile::Loaded> read = TimetableFile::load(path);
    m_replaceUnread = !read.ok();
    TimetableFile::Loaded loaded;
    if (read.ok())
        loaded = *read;
    else
        loaded.week = Week::newTimetable();
    m_encoding = loaded.encoding;
    m_onDisk = loaded.fingerprint;
    m_extraLines = loaded.extraLines > 0;
    m_readWhole = read.ok() && loaded.found && loaded.itemsRead == TimetableLayout::cells;
    // A file that exists but cannot be read is on disk too: a save asks before replacing it.
    m_onDiskNow = !read.ok() || loaded.found;
    m_saved = loaded.week;
    m_differing = 0;
    m_model.setWeek(loaded.week, ChangeKind::Load);
    return read.ok() ? loaded.report() : TimetableFile::unreadReport(read.reason());
}

QStringList WeekFile::questionsBeforeSave(const QString &path) const
{
    QStringList questions;
    const QString where = FileReason::path(path);
    if (m_replaceUnread) {
        questions.append(QStringLiteral("Файл %1 не удалось прочитать при запуске.\n"
                                        "Заменить его текущим расписанием?")
                             .arg(where));
    } else if (m_onDisk.changedOnDisk(path)) {
        questions.append(QStringLiteral("Файл %1 изменён другой программой после загрузки. "
                                        "Заменить его текущим расписанием?")
                             .arg(where));
    }
    if (m_extraLines)
        questions.append(QStringLiteral("Сохранить и удалить лишние строки?"));
    return questions;
}

QStringList WeekFile::questionsBeforeRemoval(const QString &path) const
{
    const QString where = FileReason::path(path);
    if (m_replaceUnread)
        return {QStringLiteral("Файл %1 не удалось прочитать при запуске.\n"
                               "Удалить его, оставив одну неделю?")
                    .arg(where)};
    if (m_onDisk.changedOnDisk(path))
        return {QStringLiteral("Файл %1 изменён другой программой после загрузки. "
                               "Удалить его, оставив одну неделю?")
                    .arg(where)};
    return {};
}

Outcome WeekFile::save(const QString &path)
{
    const Week week = m_model.week();
    const Outcome written = TimetableFile::save(path, week, m_encoding, &m_onDisk);
    if (!written.ok())
        return written;
    m_replaceUnread = false;
    m_extraLines = false;
    m_readWhole = true;
    m_onDiskNow = true;
    m_saved = week;
    m_differing = 0;
    return written;
}

void WeekFile::show(const Week &week)
{
    m_model.setWeek(week, ChangeKind::Load);
    m_differing = 0;
    for (int i = 0; i < TimetableLayout::cells; ++i)
        m_differing += int(week.items().at(i) != m_saved.items().at(i));
}

void WeekFile::forget()
{
    m_onDiskNow = false;
    m_readWhole = false;
    m_replaceUnread = false;
    m_extraLines = false;
    m_onDisk = FileFingerprint();
}

void WeekFile::follow(const CellChanges &changes)
{
    if (changes.kind == ChangeKind::Load)
        return; // the load sets the saved week itself
    for (const CellChange &cell : changes.cells) {
        const QString &saved = m_saved.text(cell.col, cell.row);
        m_differing += int(cell.newText != saved) - int(cell.oldText != saved);
    }
}
