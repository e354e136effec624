#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs mounted for one test and seeded with the sample week, which a test may then
// make read-only, or show again read-only through a bind mount, or mark a file in it as not to
// be changed. All of this needs root; elsewhere the test is skipped, except when CI=true, where
// a refusal fails: these are the only checks that see the system itself refuse.
class MountedFolder {
public:
    MountedFolder();
    virtual ~MountedFolder();
    MountedFolder(const MountedFolder &) = delete;
    MountedFolder &operator=(const MountedFolder &) = delete;

    // Empty while all went well; otherwise why the folder could not be made as asked.
    const QString &problem() const { return m_problem; }
    // Where the test works: the tmpfs, or the read-only view of it after bindReadOnly().
    QString path() const;
    QString file(const QString &name) const;

    void remountReadOnly();
    void bindReadOnly();
    void makeImmutable(const QString &name);

protected:
    void setProblem(const QString &problem) { m_problem = problem; }

private:
    void run(const QString &program, const QStringList &arguments);

    QTemporaryDir m_dir;
    QTemporaryDir m_view;
    bool m_mounted = false;
    bool m_bound = false;
    QString m_immutable; // to be let go before the unmount
    QString m_problem;
};

// In a test slot: skips, or under CI=true fails, when `folder` could not be made.
#define REQUIRE_MOUNTED(folder)                                                                    \
    do {                                                                                           \
        if (!(folder).problem().isEmpty()) {                                                       \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                QFAIL(qPrintable((folder).problem()));                                             \
            QSKIP(qPrintable((folder).problem()));                                                 \
        }                                                                                          \
    } while (false)
