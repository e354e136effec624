#include "shared/FileFingerprint.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <xxhash.h>

namespace {

// A file changed within this long of being taken may still show the time it was taken at:
// file times are coarse, and a second write in the same tick keeps the time. Such a stamp is
// never trusted on its own.
constexpr qint64 coarseTimeMs = 2000;

} // namespace

FileFingerprint::Hash FileFingerprint::hashOf(const QByteArray &bytes)
{
    const XXH128_hash_t hash = XXH3_128bits(bytes.constData(), size_t(bytes.size()));
    return Hash{hash.low64, hash.high64};
}

FileFingerprint FileFingerprint::of(const QString &path, const QByteArray &bytes)
{
    FileFingerprint print;
    print.m_known = true;
    print.m_hash = hashOf(bytes);
    const QFileInfo info(path);
    print.m_size = info.size();
    print.m_modified = info.lastModified().toMSecsSinceEpoch();
    print.m_timeTrusted = print.m_size == bytes.size() &&
                          print.m_modified < QDateTime::currentMSecsSinceEpoch() - coarseTimeMs;
    return print;
}

bool FileFingerprint::changedOnDisk(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    if (!m_known)
        return true;
    if (m_timeTrusted && info.size() == m_size &&
        info.lastModified().toMSecsSinceEpoch() == m_modified)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return hashOf(bytes) != m_hash;
}
