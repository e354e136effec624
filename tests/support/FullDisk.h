#pragma once

#include <QString>
#include <QTemporaryDir>

// A tiny tmpfs mounted for one test, seeded with the sample week and then filled to the last
// byte, so that the next file written there fails with "no space left on device" from the
// system itself. Mounting needs root; elsewhere the test is skipped, except when CI=true, where
// a refused mount fails: it is the only check that sees a real full disk.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Empty when the disk is ready; otherwise why it could not be made.
    const QString &problem() const { return m_problem; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Whatever the test wrote there besides the four files and the filler.
    QStringList strayFiles() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_problem;
};

// In a test slot: makes `disk` or skips/fails the test, as described above.
#define REQUIRE_FULL_DISK(disk)                                                                    \
    do {                                                                                           \
        if (!(disk).problem().isEmpty()) {                                                         \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                QFAIL(qPrintable((disk).problem()));                                               \
            QSKIP(qPrintable((disk).problem()));                                                   \
        }                                                                                          \
    } while (false)
