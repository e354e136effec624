#include "shared/AtomicFileWriter.h"

#include "shared/FileReason.h"
#include "shared/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {

// Large enough to keep the number of system calls small, small enough that a failing device
// is noticed early.
constexpr qint64 chunkSize = 1 << 20;

QString failed(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось сохранить файл %1: %2.").arg(FileReason::path(path), why);
}

// `code`: the error number the failed step left.
QString writeError(const QFileDevice &file, int code)
{
    return FileReason::systemReason(QStringLiteral("ошибка записи на диск"), code,
                                    file.errorString());
}

// True when the file at `path` carries the system's mark that nobody may change it (or only
// append to it), which even the administrator must lift first.
bool isProtected(const QString &path)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool got = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return got && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// What stands in the way of a file at `path`, checked before the write so that the message can
// name it; an empty text when nothing is seen.
QString obstacle(const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("на его месте находится папка");
    if (target.isFile() && isProtected(path))
        return QStringLiteral("файл нельзя изменить — он защищён от изменений");
#ifdef Q_OS_UNIX
    if (target.isFile() && ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
        if (errno == EROFS)
            return FileReason::readOnlyDisk();
        return QStringLiteral("файл нельзя изменить — он доступен только для чтения");
    }
#endif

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

#ifdef Q_OS_UNIX
// Gives the new file the old one's owner, group and mode, as far as the system lets this
// program: a file shared with a group, or kept read-only, stays so after a save.
void keepAccess(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    (void)::fchmod(fd, old.st_mode & 07777); // after the owner, which may clear the set-id bits
}
#endif

} // namespace

Outcome AtomicFileWriter::replace(const QString &path, const QByteArray &bytes)
{
    const QString blocked = obstacle(path);
    if (!blocked.isEmpty())
        return Outcome::failure(failed(path, blocked));

#ifdef Q_OS_UNIX
    struct stat old {};
    const bool replacing =
        ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
#endif

    // Unbuffered, so that every failed write shows at the write that failed. Buffered, a full
    // disk shows only inside the flush at commit(), and Qt 6.4's commit() can then still rename
    // the half-written temporary file over the old one and return true.
    QSaveFile file(path);
    SystemError::clear();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int code = SystemError::last();
        const QString folder = FileReason::path(QFileInfo(path).absolutePath());
        return Outcome::failure(failed(
            path, FileReason::systemReason(
                      QStringLiteral("не удалось создать временный файл в папке %1").arg(folder),
                      code, file.errorString())));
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
        SystemError::clear();
        const qint64 written = writeChunk(file, data, qMin(left, chunkSize));
        if (written <= 0 || written > left || file.error() != QFileDevice::NoError)
            return fail(writeError(file, SystemError::last()));
        data += written;
        left -= written;
    }
    SystemError::clear();
    if (!flush(file) || file.error() != QFileDevice::NoError)
        return fail(writeError(file, SystemError::last()));
    if (file.size() != bytes.size()) {
        return fail(
            QStringLiteral("на диск записано %1 байт из %2").arg(file.size()).arg(bytes.size()));
    }

#ifdef Q_OS_UNIX
    if (replacing && file.handle() >= 0)
        keepAccess(file.handle(), old);
#endif

    SystemError::clear();
    if (!commit(file) || file.error() != QFileDevice::NoError) {
        const int code = SystemError::last();
        const QString why =
            file.error() == QFileDevice::RenameError
                ? FileReason::systemReason(QStringLiteral("не удалось заменить старый файл новым"),
                                           code, file.errorString())
                : writeError(file, code);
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
