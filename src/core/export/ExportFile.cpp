#include "export/ExportFile.h"

#include "folders/GroupFiles.h"
#include "shared/AtomicFileWriter.h"
#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>

Outcome ExportFile::write(const QString &path, const QByteArray &bytes, const QString &folder)
{
    const QString own = folder.isEmpty() ? QString() : GroupFiles::replacedBy(folder, path);
    if (!own.isEmpty()) {
        const bool direct = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == own;
        return Outcome::failure(
            direct ? QStringLiteral("Не удалось сохранить файл %1: это файл самой группы, "
                                    "экспорт не может его заменить.")
                         .arg(FileReason::path(path))
                   : QStringLiteral("Не удалось сохранить файл %1: он ведёт к файлу самой группы "
                                    "%2, экспорт не может его заменить.")
                         .arg(FileReason::path(path), FileReason::path(own)));
    }
    return AtomicFileWriter().replace(path, bytes);
}
