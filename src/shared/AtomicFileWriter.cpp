#include "shared/AtomicFileWriter.h"

#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Large enough to keep the number of system calls small, small enough that a failing device
// is noticed early.
constexpr qint64 chunkSize = 1 << 20;

QString failed(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось сохранить файл %1: %2.").arg(FileReason::path(path), why);
}

// What stands in the way of a file at `path`, checked before the write so that the message can
// name it; an empty text when nothing is seen.
QString obstacle(const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("на его месте находится папка");

    const QFileInfo folder(target.absolutePath());
    if (folder.exists() && !folder.isDir())
        return QStringLiteral("%1 — это файл, а не папка").arg(FileReason::path(folder.filePath()));
    if (!folder.exists()) {
        // The nearest existing ancestor tells a missing folder from a path under a file.
        QString ancestor = folder.absolutePath();
        while (!QFileInfo::exists(ancestor) && !QDir(ancestor).isRoot())
            ancestor = QFileInfo(ancestor).absolutePath();
        if (QFileInfo(ancestor).isFile())
            return QStringLiteral("%1 — это файл, а не папка").arg(FileReason::path(ancestor));
        return QStringLiteral("папка %1 не существует").arg(FileReason::path(folder.filePath()));
    }
    return QString();
}

} // namespace

Outcome AtomicFileWriter::replace(const QString &path, const QByteArray &bytes)
{
    const QString blocked = obstacle(path);
    if (!blocked.isEmpty())
        return Outcome::failure(failed(path, blocked));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const QString folder = FileReason::path(QFileInfo(path).absolutePath());
        return Outcome::failure(failed(
            path, FileReason::withDetail(
                      QStringLiteral("не удалось создать временный файл в папке %1").arg(folder),
                      file.errorString())));
    }

    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = writeChunk(file, data, qMin(left, chunkSize));
        if (written <= 0) {
            const QString detail = file.errorString();
            file.cancelWriting();
            return Outcome::failure(failed(
                path, FileReason::withDetail(QStringLiteral("ошибка записи на диск"), detail)));
        }
        data += written;
        left -= written;
    }

    if (!file.commit()) {
        // Buffered bytes reach the disk only here, so a full disk shows up as a write error.
        const QString why = file.error() == QFileDevice::RenameError
                                ? QStringLiteral("не удалось заменить старый файл новым")
                                : QStringLiteral("ошибка записи на диск");
        return Outcome::failure(failed(path, FileReason::withDetail(why, file.errorString())));
    }
    return Outcome::success();
}

qint64 AtomicFileWriter::writeChunk(QIODevice &device, const char *data, qint64 size)
{
    return device.write(data, size);
}
