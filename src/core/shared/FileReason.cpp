#include "shared/FileReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

bool isDiskFull(int code)
{
#ifdef Q_OS_WIN
    constexpr int handleDiskFull = 39; // ERROR_HANDLE_DISK_FULL
    constexpr int diskFull = 112;      // ERROR_DISK_FULL
    return code == handleDiskFull || code == diskFull;
#else
    return code == ENOSPC || code == EDQUOT;
#endif
}

// What follows a deleted folder's path in what the system says of it.
const QString deletedMark = QStringLiteral(" (deleted)");

} // namespace

QString FileReason::path(const QString &path)
{
    const QFileInfo info(path);
    if (info.isRelative() && QDir::currentPath().isEmpty()) {
        const QString folder = workingFolder();
        if (!folder.isEmpty())
            return QStringLiteral("«%1»").arg(
                QDir::toNativeSeparators(QDir::cleanPath(folder + u'/' + path)));
    }
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
}

QString FileReason::workingFolder()
{
    const QString current = QDir::currentPath();
    if (!current.isEmpty())
        return current;
#ifdef Q_OS_LINUX
    // The system no longer gives the path of a deleted working folder, but still shows it.
    QString shown = QFileInfo(QStringLiteral("/proc/self/cwd")).symLinkTarget();
    if (shown.endsWith(deletedMark))
        shown.chop(deletedMark.size());
    return shown;
#else
    return QString();
#endif
}

bool FileReason::workingFolderGone()
{
    if (QDir::currentPath().isEmpty())
        return true;
#ifdef Q_OS_LINUX
    return QFile::symLinkTarget(QStringLiteral("/proc/self/cwd")).endsWith(deletedMark);
#else
    return !QFileInfo(QDir::currentPath()).isDir();
#endif
}

QString FileReason::withDetail(const QString &why, const QString &detail)
{
    if (detail.isEmpty() || detail == QLatin1String("Unknown error"))
        return why;
    return QStringLiteral("%1 (%2)").arg(why, detail);
}

QString FileReason::readOnlyDisk()
{
    return QStringLiteral("файл нельзя изменить — диск, на котором он лежит, открыт только для "
                          "чтения");
}

QString FileReason::systemReason(const QString &why, int code, const QString &detail)
{
    if (isDiskFull(code))
        return QStringLiteral("на диске нет места");
#ifndef Q_OS_WIN
    if (code == EROFS)
        return readOnlyDisk();
    if (code == EPERM)
        return QStringLiteral("%1: система не разрешает это действие").arg(why);
    if (code == EACCES)
        return QStringLiteral("%1: нет прав на запись").arg(why);
#endif
    return withDetail(why, detail);
}
