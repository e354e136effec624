#include "recovery/RecoveryStore.h"

#include "folders/WorkFolder.h"
#include "shared/FileReason.h"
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

namespace {

const QString copySuffix = QStringLiteral(".json");
const QString lockSuffix = QStringLiteral(".lock");
const QString damagedSuffix = QStringLiteral(".damaged");

// A lock whose owner still runs is never taken, however old: a window may stay open for days.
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

} // namespace

RecoveryStore::RecoveryStore(const QString &folder, const QString &root)
    : m_folder(WorkFolder::canonical(folder))
    , m_root(QFileInfo(root).absoluteFilePath())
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

Outcome RecoveryStore::holdLock()
{
    if (m_lock)
        return Outcome::success();
    QDir().mkpath(m_root);
    auto lock = lockAt(lockPath(path()));
    if (!lock->tryLock(0)) {
        return Outcome::failure(
            QStringLiteral("Не удалось создать файл %1: %2.")
                .arg(FileReason::path(lockPath(path())), lockProblem(lock->error())));
    }
    m_lock = std::move(lock);
    return Outcome::success();
}

Outcome RecoveryStore::write(const Week &week)
{
    const Outcome locked = holdLock();
    const QByteArray bytes =
        RecoveryCopy(m_folder, QDateTime::currentDateTimeUtc(), week).toBytes();
    // Without the lock the writer still runs: its reason (a full disk, a file where a folder
    // should be) says more than the lock's. A copy nobody holds could be offered while this
    // program runs, so one written without the lock goes again.
    const Outcome written = m_writer.replace(path(), bytes);
    if (locked.ok() || !written.ok())
        return written;
    QFile::remove(path());
    return locked;
}

Outcome RecoveryStore::remove()
{
    return discard(path()); // this window's own copy is never claimed, so nothing to release
}

QStringList RecoveryStore::orphans()
{
    const QFileInfoList found = QDir(m_root).entryInfoList(
        {m_prefix + QLatin1Char('*') + copySuffix}, QDir::Files, QDir::Time);
    QStringList result;
    for (const QFileInfo &info : found) {
        const QString copyPath = info.absoluteFilePath();
        if (copyPath == path())
            continue;
        if (m_claims.count(copyPath) == 0) {
            auto claim = lockAt(lockPath(copyPath));
            if (!claim->tryLock(0))
                continue; // its owner runs, or another running copy is offering it
            m_claims.emplace(copyPath, std::move(claim));
        }
        result.append(copyPath);
    }
    return result;
}

void RecoveryStore::release(const QString &orphan)
{
    m_claims.erase(orphan);
}

RecoveryStore::Opened RecoveryStore::open(const QString &orphan)
{
    Opened opened;
    QFile file(orphan);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.reason =
            FileReason::withDetail(QStringLiteral("файл не открывается"), file.errorString());
    } else {
        opened.copy = RecoveryCopy::fromBytes(file.readAll(), &opened.reason);
        file.close();
    }
    if (opened.copy)
        return opened;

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
    const Outcome locked = holdLock();
    if (!locked.ok())
        return locked;
    QFile::remove(path());
    QFile file(orphan);
    const bool moved = file.rename(path());
    release(orphan);
    if (moved)
        return Outcome::success();
    return Outcome::failure(QStringLiteral("Не удалось переименовать файл %1: %2.")
                                .arg(FileReason::path(orphan), file.errorString()));
}
