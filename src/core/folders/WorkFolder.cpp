#include "folders/WorkFolder.h"

#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>

Outcome WorkFolder::check(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Outcome::failure(QStringLiteral("Папка %1 не найдена.").arg(FileReason::path(path)));
    if (!info.isDir())
        return Outcome::failure(
            QStringLiteral("%1 не является папкой.").arg(FileReason::path(path)));
    return Outcome::success();
}

Outcome WorkFolder::stillThere(const QString &path)
{
    if (QFileInfo(path).isDir())
        return Outcome::success();
    return Outcome::failure(QStringLiteral("Папка %1 не найдена: её переименовали, перенесли или "
                                           "удалили, пока она была открыта.")
                                .arg(FileReason::path(path)));
}

QString WorkFolder::canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}
