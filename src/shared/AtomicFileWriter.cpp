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

QString writeError(const QFileDevice &file)
{
    return FileReason::systemReason(QStringLiteral("ошибка записи на диск"), file.errorString());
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

    // Unbuffered, so that every failed write shows at the write that failed. Buffered, a full
    // disk shows only inside the flush at commit(), and Qt 6.4's commit() can then still rename
    // the half-written temporary file over the old one and return true.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString folder = FileReason::path(QFileInfo(path).absolutePath());
        return Outcome::failure(failed(
            path, FileReason::systemReason(
                      QStringLiteral("не удалось создать временный файл в папке %1").arg(folder),
                      file.errorString())));
    }
    // Every early return from here on drops the temporary file: QSaveFile removes it when it is
    // destroyed still open, and cancelWriting() makes a late commit() refuse.
    const auto fail = [&](const QString &why) {
        file.cancelWriting();
        return Outcome::failure(failed(path, why));
    };

    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = writeChunk(file, data, qMin(left, chunkSize));
        if (written <= 0 || written > left || file.error() != QFileDevice::NoError)
            return fail(writeError(file));
        data += written;
        left -= written;
    }
    if (!flush(file) || file.error() != QFileDevice::NoError)
        return fail(writeError(file));
    if (file.size() != bytes.size()) {
        return fail(
            QStringLiteral("на диск записано %1 байт из %2").arg(file.size()).arg(bytes.size()));
    }

    if (!commit(file) || file.error() != QFileDevice::NoError) {
        const QString why =
            file.error() == QFileDevice::RenameError
                ? FileReason::systemReason(QStringLiteral("не удалось заменить старый файл новым"),
                                           file.errorString())
                : writeError(file);
        return Outcome::failure(failed(path, why));
    }
    // The rename happened; a file of another size means the system lost bytes on the way, and
    // the user must not be told it was saved.
    const QFileInfo written(path);
    if (!written.exists() || written.size() != bytes.size()) {
        return Outcome::failure(
            failed(path, QStringLiteral("после записи в файле %1 байт вместо %2")
                             .arg(written.size())
                             .arg(bytes.size())));
    }
    return Outcome::success();
}

qint64 AtomicFileWriter::writeChunk(QIODevice &device, const char *data, qint64 size)
{
    return device.write(data, size);
}

bool AtomicFileWriter::flush(QFileDevice &device)
{
    return device.flush();
}

bool AtomicFileWriter::commit(QSaveFile &file)
{
    return file.commit();
}
