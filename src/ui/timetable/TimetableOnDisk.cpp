#include "timetable/TimetableOnDisk.h"

#include "shared/Boxes.h"
#include "shared/FileReason.h"
#include "timetable/Week.h"

#include <QDir>

TimetableFile::Loaded TimetableOnDisk::load()
{
    TimetableFile::Loaded loaded = TimetableFile::load(TimetableFile::fileName());
    m_encoding = loaded.encoding;
    m_replaceUnread = loaded.status == ItemFile::Status::Unreadable;
    m_onDisk = loaded.fingerprint;
    m_extraLines = loaded.extraLines > 0;
    m_settings = GroupSettings::load(QDir::currentPath());
    m_colours = SubjectColours::read(m_settings, loaded.week);
    return loaded;
}

bool TimetableOnDisk::save(const Week &week)
{
    const QString where = FileReason::path(TimetableFile::fileName());
    if (m_replaceUnread && !Boxes::ask(QStringLiteral("Файл %1 не удалось прочитать при запуске.\n"
                                                      "Заменить его текущим расписанием?")
                                           .arg(where))) {
        return false;
    }
    if (!m_replaceUnread && m_onDisk.changedOnDisk(TimetableFile::fileName()) &&
        !Boxes::ask(QStringLiteral("Файл %1 изменён другой программой после загрузки. "
                                   "Заменить его текущим расписанием?")
                        .arg(where))) {
        return false;
    }
    if (m_extraLines && !Boxes::ask(QStringLiteral("Сохранить и удалить лишние строки?")))
        return false;
    const Outcome written =
        TimetableFile::save(TimetableFile::fileName(), week, m_encoding, &m_onDisk);
    if (!written.ok()) {
        Boxes::error(written.reason() + QStringLiteral("\nРасписание на диске не изменено."));
        return false;
    }
    m_replaceUnread = false;
    m_extraLines = false;
    return true;
}

void TimetableOnDisk::keepSettings()
{
    m_colours.writeTo(m_settings);
    const Outcome kept = m_settings.keep();
    if (!kept.ok())
        Boxes::error(kept.reason());
}
