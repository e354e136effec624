#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// The texts the system gives for a full disk, as Qt passes them on in errorString().
bool isDiskFull(const QString &detail)
{
#ifdef Q_OS_WIN
    constexpr int handleDiskFull = 39; // ERROR_HANDLE_DISK_FULL
    constexpr int diskFull = 112;      // ERROR_DISK_FULL
    return detail == qt_error_string(handleDiskFull) || detail == qt_error_string(diskFull);
#else
    return detail == qt_error_string(ENOSPC) || detail == qt_error_string(EDQUOT);
#endif
}

} // namespace

QString FileReason::path(const QString &path)
{
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString FileReason::withDetail(const QString &why, const QString &detail)
{
    if (detail.isEmpty() || detail == QLatin1String("Unknown error"))
        return why;
    return QStringLiteral("%1 (%2)").arg(why, detail);
}

QString FileReason::systemReason(const QString &why, const QString &detail)
{
    if (isDiskFull(detail))
        return QStringLiteral("на диске нет места");
    return withDetail(why, detail);
}
