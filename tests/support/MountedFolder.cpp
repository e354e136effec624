#include "MountedFolder.h"

#include "ScratchFolder.h"

#include <QDir>
#include <QProcess>

MountedFolder::MountedFolder()
{
    if (!m_dir.isValid() || !m_view.isValid()) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    run(QStringLiteral("mount"),
        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
         QStringLiteral("size=1m"), QStringLiteral("tmpfs"), m_dir.path()});
    if (!m_problem.isEmpty()) {
        m_problem = QStringLiteral("cannot mount a small tmpfs (root needed): ") + m_problem;
        return;
    }
    m_mounted = true;
    ScratchFolder::copySample(m_dir.path());
}

MountedFolder::~MountedFolder()
{
    if (!m_immutable.isEmpty())
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_immutable});
    if (m_bound)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_view.path()});
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
}

QString MountedFolder::path() const
{
    return m_bound ? m_view.path() : m_dir.path();
}

QString MountedFolder::file(const QString &name) const
{
    return QDir(path()).filePath(name);
}

void MountedFolder::remountReadOnly()
{
    if (m_problem.isEmpty())
        run(QStringLiteral("mount"),
            {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()});
}

void MountedFolder::bindReadOnly()
{
    if (!m_problem.isEmpty())
        return;
    run(QStringLiteral("mount"), {QStringLiteral("--bind"), m_dir.path(), m_view.path()});
    if (!m_problem.isEmpty())
        return;
    m_bound = true;
    run(QStringLiteral("mount"),
        {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_view.path()});
}

void MountedFolder::makeImmutable(const QString &name)
{
    if (!m_problem.isEmpty())
        return;
    run(QStringLiteral("chattr"), {QStringLiteral("+i"), file(name)});
    if (m_problem.isEmpty())
        m_immutable = file(name);
}

void MountedFolder::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        m_problem = QStringLiteral("%1 did not finish").arg(program);
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_problem = QStringLiteral("%1 %2 failed: %3")
                        .arg(program, arguments.join(u' '),
                             QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    }
}
