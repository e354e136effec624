#include "folders/RecentFolders.h"

#include "folders/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString key = QStringLiteral("folders/recent");

} // namespace

RecentFolders::RecentFolders()
    : RecentFolders(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/zorvel/zorvel.conf"))
{
}

RecentFolders::RecentFolders(const QString &settingsFile)
    : m_file(settingsFile)
{
}

QStringList RecentFolders::folders() const
{
    const QSettings settings(m_file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {};
    // The file is the user's to edit: keep only absolute paths, each once.
    QStringList list;
    for (const QString &folder : settings.value(key).toStringList()) {
        if (list.size() == capacity)
            break;
        if (QDir::isAbsolutePath(folder) && !list.contains(folder))
            list.append(folder);
    }
    return list;
}

void RecentFolders::add(const QString &folder)
{
    const QString path = WorkFolder::canonical(folder);
    QStringList list = folders();
    list.removeAll(path);
    list.prepend(path);
    store(list.mid(0, capacity));
}

void RecentFolders::remove(const QString &folder)
{
    QStringList list = folders();
    if (list.removeAll(folder) == 0 && list.removeAll(WorkFolder::canonical(folder)) == 0)
        return;
    store(list);
}

bool RecentFolders::dropIfVanished(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return false;
    remove(folder);
    return true;
}

void RecentFolders::store(const QStringList &folders) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(key, folders);
    settings.sync();
}
