#include "rooms/RoomCheckChoice.h"

#include "folders/RecentFolders.h"
#include "folders/WorkFolder.h"

#include <QDir>
#include <QSettings>

namespace {

const QString addedKey = QStringLiteral("rooms/added");
const QString uncheckedKey = QStringLiteral("rooms/unchecked");

} // namespace

RoomCheckChoice::RoomCheckChoice()
    : RoomCheckChoice(RecentFolders().settingsFile())
{
}

RoomCheckChoice::RoomCheckChoice(const QString &settingsFile)
    : m_file(settingsFile)
{
}

QStringList RoomCheckChoice::list(const QString &key) const
{
    const QSettings settings(m_file, QSettings::IniFormat);
    QStringList folders;
    for (const QString &folder : settings.value(key).toStringList()) {
        if (QDir::isAbsolutePath(folder) && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

void RoomCheckChoice::store(const QString &key, const QStringList &folders) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    if (folders.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, folders);
    settings.sync();
}

QStringList RoomCheckChoice::added() const
{
    return list(addedKey);
}

void RoomCheckChoice::add(const QString &folder)
{
    QStringList folders = added();
    const QString path = WorkFolder::canonical(folder);
    if (folders.contains(path))
        return;
    folders.append(path);
    store(addedKey, folders);
}

bool RoomCheckChoice::isChecked(const QString &folder) const
{
    return !list(uncheckedKey).contains(WorkFolder::canonical(folder));
}

void RoomCheckChoice::setChecked(const QString &folder, bool checked)
{
    QStringList unchecked = list(uncheckedKey);
    const QString path = WorkFolder::canonical(folder);
    if (checked == !unchecked.contains(path))
        return;
    if (checked)
        unchecked.removeAll(path);
    else
        unchecked.append(path);
    store(uncheckedKey, unchecked);
}
