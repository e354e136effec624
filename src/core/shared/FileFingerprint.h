#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a file held when this program last read or wrote it, so that a later write can tell
// whether someone else has replaced it meanwhile. The bytes decide, by their hash; the size
// and the modification time only spare reading the file again when they are plainly the same.
// The hash guards against accidents, not against an attacker (who could as well change the
// file after the check): a fast 128-bit one, kept in memory only.
class FileFingerprint {
public:
    // Of no file: any file that turns up later counts as changed.
    FileFingerprint() = default;

    // `bytes` were just read from or written to `path`; its size and time are taken now.
    static FileFingerprint of(const QString &path, const QByteArray &bytes);

    bool isKnown() const { return m_known; }

    // True when a file stands at `path` and holds other bytes than those taken. A file that
    // is gone, or that cannot be read to compare, is no change: the write then speaks for
    // itself.
    bool changedOnDisk(const QString &path) const;

private:
    struct Hash {
        quint64 low = 0;
        quint64 high = 0;
        bool operator!=(const Hash &other) const { return low != other.low || high != other.high; }
    };
    static Hash hashOf(const QByteArray &bytes);

    bool m_known = false;
    Hash m_hash;
    qint64 m_size = -1;
    qint64 m_modified = 0; // ms since the epoch
    bool m_timeTrusted = false;
};
