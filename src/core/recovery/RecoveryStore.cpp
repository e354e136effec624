#include "recovery/RecoveryStore.h"

#include "folders/WorkFolder.h"
#include "shared/AtomicFileWriter.h"
#include "shared/FileReason.h"
#include "shared/SystemError.h"
#include "timetable/Week.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

const QString copySuffix = QStringLiteral(".json");
const QString lockSuffix = QStringLiteral(".lock");
const QString damagedSuffix = QStringLiteral(".damaged");

// A lock whose owner still runs on this computer is never taken, however old: a window may
// stay open for days.
std::unique_ptr<QLockFile> lockAt(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

QString lockProblem(QLockFile::LockError error)
{
    return error == QLockFile::PermissionError ? QStringLiteral("нет прав на запись в папку")
                                               : QStringLiteral("файл блокировки не создаётся");
}

Result<RecoveryCopy> readCopy(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<RecoveryCopy>::failure(
            FileReason::withDetail(QStringLiteral("файл не открывается"), file.errorString()));
    return RecoveryCopy::fromBytes(file.readAll());
}

bool olderThan(const QString &path, const QDateTime &limit)
{
    const QFileInfo info(path);
    return !info.exists() || info.lastModified() < limit;
}

} // namespace

RecoveryStore::RecoveryStore(const QString &folder, const QString &root)
    : m_folder(WorkFolder::canonical(folder))
    , m_root(QFileInfo(root).absoluteFilePath())
    , m_host(QSysInfo::machineHostName())
{
    const QByteArray hash =
        QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha1).toHex();
    m_prefix = QString::fromLatin1(hash) + QLatin1Char('-');
    // The process id tells running copies apart; the random part keeps a reused id from
    // meeting an old file of its own.
    m_name = m_prefix + QStringLiteral("%1-%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::standardRoot()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt 6.4 takes a relative XDG_DATA_HOME as it stands, which would put the copies inside
    // whatever folder the program works in; the XDG rules say to ignore such a value.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!dataHome.isEmpty() && QDir::isRelativePath(dataHome)) {
        QString location = QDir::homePath() + QStringLiteral("/.local/share");
        for (const QString &part :
             {QCoreApplication::organizationName(), QCoreApplication::applicationName()}) {
            if (!part.isEmpty())
                location += QLatin1Char('/') + part;
        }
        return location + QStringLiteral("/recovery");
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

QString RecoveryStore::path() const
{
    return m_root + QLatin1Char('/') + m_name + copySuffix;
}

QString RecoveryStore::lockPath(const QString &copyPath) const
{
    QString base = copyPath;
    base.chop(copySuffix.size());
    return base + lockSuffix;
}

bool RecoveryStore::isOfThisFolder(const QFileInfo &copy) const
{
    if (copy.fileName().startsWith(m_prefix))
        return true;
    if (m_groupId.isEmpty())
        return false;
    // Another folder's name: only its contents tell its group. A folder that still stands
    // (a group copied whole, id and all) keeps its copies.
    const Result<RecoveryCopy> read = readCopy(copy.absoluteFilePath());
    if (!read.ok() || read->groupId() != m_groupId)
        return false;
    const QFileInfo folder(read->folder());
    return !folder.isDir() || folder.canonicalFilePath() == m_folder;
}

RecoveryCopy RecoveryStore::copyOf(const Week &base, const Week &week) const
{
    return RecoveryCopy(m_folder, QDateTime::currentDateTimeUtc(), base, week, m_host, m_groupId);
}

Outcome RecoveryStore::claimOwnFile()
{
    if (m_lock)
        return Outcome::success();
    SystemError::clear();
    if (!QDir().mkpath(m_root)) {
        const int code = SystemError::last();
        return Outcome::failure(
            QStringLiteral("Не удалось создать папку %1: %2.")
                .arg(FileReason::path(m_root),
                     FileReason::systemReason(QStringLiteral("ошибка записи на диск"), code,
                                              qt_error_string(code))));
    }
    auto lock = lockAt(lockPath(path()));
    if (!lock->tryLock(0)) {
        return Outcome::failure(
            QStringLiteral("Не удалось создать файл %1: %2.")
                .arg(FileReason::path(lockPath(path())), lockProblem(lock->error())));
    }
    m_lock = std::move(lock);
    return Outcome::success();
}

Outcome RecoveryStore::writeFile(const RecoveryCopy &copy, const Outcome &claimed) const
{
    // Without the lock the writer still runs: its reason (a full disk, a file where a folder
    // should be) says more than the lock's. A copy nobody holds could be offered while this
    // program runs, so one written without the lock goes again.
    AtomicFileWriter writer;
    const Outcome written = writer.replace(path(), copy.toBytes());
    if (claimed.ok() || !written.ok())
        return written;
    QFile unguarded(path());
    if (!unguarded.remove())
        return Outcome::failure(claimed.reason() +
                                QStringLiteral(" Не удалось удалить файл %1: %2.")
                                    .arg(FileReason::path(path()), unguarded.errorString()));
    return claimed;
}

Outcome RecoveryStore::write(const Week &base, const Week &week)
{
    const Outcome claimed = claimOwnFile();
    return writeFile(copyOf(base, week), claimed);
}

Outcome RecoveryStore::remove()
{
    return discard(path()); // this window's own copy is never claimed, so nothing to release
}

std::unique_ptr<QLockFile> RecoveryStore::claim(const QString &path, const QString &copyPath,
                                                QString *otherComputer) const
{
    auto lock = lockAt(path);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() != QLockFile::LockFailedError)
        return nullptr;
    // Qt asks this computer whether the owner runs. Of a lock written elsewhere, or one that
    // names no computer, only its age and its copy's can tell.
    qint64 pid = 0;
    QString host;
    QString application;
    const bool named = lock->getLockInfo(&pid, &host, &application) && !host.isEmpty();
    if (named && host == m_host)
        return nullptr; // its owner runs here, or another running copy is offering it
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-foreignLockHours * 3600);
    if (!olderThan(path, limit) || (!copyPath.isEmpty() && !olderThan(copyPath, limit)))
        return nullptr;
    if (!lock->removeStaleLockFile() || !lock->tryLock(0))
        return nullptr;
    if (otherComputer)
        *otherComputer = named ? host : QString();
    return lock;
}

QStringList RecoveryStore::orphans()
{
    const QFileInfoList found =
        QDir(m_root).entryInfoList({QLatin1Char('*') + copySuffix}, QDir::Files, QDir::Time);
    QStringList result;
    for (const QFileInfo &info : found) {
        const QString copyPath = info.absoluteFilePath();
        if (copyPath == path() || !isOfThisFolder(info))
            continue;
        if (m_claims.count(copyPath) == 0) {
            QString otherComputer;
            std::unique_ptr<QLockFile> claimed =
                claim(lockPath(copyPath), copyPath, &otherComputer);
            if (!claimed)
                continue;
            m_claims.emplace(copyPath, std::move(claimed));
            m_otherComputers[copyPath] = otherComputer;
        }
        result.append(copyPath);
    }
    return result;
}

void RecoveryStore::removeStaleLocks()
{
    const QFileInfoList locks =
        QDir(m_root).entryInfoList({QLatin1Char('*') + lockSuffix}, QDir::Files);
    for (const QFileInfo &info : locks) {
        QString copyPath = info.absoluteFilePath();
        copyPath.chop(lockSuffix.size());
        copyPath += copySuffix;
        if (QFileInfo::exists(copyPath))
            continue; // an orphan's: offering it takes care of its lock
        // Taken, the lock is left at once, and QLockFile removes the file it leaves.
        claim(info.absoluteFilePath(), QString(), nullptr);
    }
}

void RecoveryStore::release(const QString &orphan)
{
    m_claims.erase(orphan);
    m_otherComputers.erase(orphan);
}

RecoveryStore::Opened RecoveryStore::open(const QString &orphan)
{
    Opened opened{readCopy(orphan), QString(), QString()};
    if (opened.copy.ok()) {
        const auto lockHost = m_otherComputers.find(orphan);
        if (!opened.copy->host().isEmpty() && opened.copy->host() != m_host)
            opened.otherComputer = opened.copy->host();
        else if (lockHost != m_otherComputers.end())
            opened.otherComputer = lockHost->second;
        return opened;
    }

    QString aside = orphan + damagedSuffix;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = orphan + damagedSuffix + QString::number(n);
    opened.movedTo = QFile::rename(orphan, aside) ? aside : orphan;
    release(orphan);
    return opened;
}

Outcome RecoveryStore::discard(const QString &orphan)
{
    QFile file(orphan);
    const bool gone = !file.exists() || file.remove();
    release(orphan);
    if (gone)
        return Outcome::success();
    return Outcome::failure(QStringLiteral("Не удалось удалить файл %1: %2.")
                                .arg(FileReason::path(orphan), file.errorString()));
}

Outcome RecoveryStore::takeOver(const QString &orphan)
{
    const Outcome locked = claimOwnFile();
    if (!locked.ok())
        return locked;
    QFile own(path());
    if (own.exists() && !own.remove()) {
        release(orphan);
        return Outcome::failure(QStringLiteral("Не удалось удалить файл %1: %2.")
                                    .arg(FileReason::path(path()), own.errorString()));
    }
    QFile file(orphan);
    const bool moved = file.rename(path());
    release(orphan);
    if (moved)
        return Outcome::success();
    return Outcome::failure(QStringLiteral("Не удалось переименовать файл %1: %2.")
                                .arg(FileReason::path(orphan), file.errorString()));
}
