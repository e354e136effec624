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

Outcome WorkFolder::enter(const QString &path)
{
    const Outcome found = check(path);
    if (!found.ok())
        return found;
    if (!QDir::setCurrent(path)) {
        return Outcome::failure(
            QStringLiteral("Не удалось перейти в папку %1.").arg(FileReason::path(path)));
    }
    return Outcome::success();
}

QString WorkFolder::canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}
