#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>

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
