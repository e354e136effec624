#include "shared/FileReason.h"

#include <QDir>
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

} // namespace

QString FileReason::path(const QString &path)
{
    return QStringLiteral("«%1»").arg(
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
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
