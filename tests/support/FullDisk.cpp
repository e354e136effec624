#include "FullDisk.h"

#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

const QString filler = QStringLiteral("filler");

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return QStringLiteral("%1 did not finish").arg(program);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3")
            .arg(program, arguments.join(u' '),
                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return QString();
}

} // namespace

FullDisk::FullDisk()
{
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    m_problem = run(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir.path()});
    if (!m_problem.isEmpty()) {
        m_problem = QStringLiteral("cannot mount a small tmpfs (root needed): ") + m_problem;
        return;
    }
    m_mounted = true;
    ScratchFolder::copySample(m_dir.path());

    // Fill what is left, a block at a time, until the system refuses.
    QFile fill(file(filler));
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_problem = QStringLiteral("cannot create the filler");
        return;
    }
    const QByteArray block(1024, '\0');
    while (fill.write(block) == block.size()) {
    }
    const QByteArray byte(1, '\0');
    while (fill.write(byte) == 1) {
    }
    fill.close();
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        run(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
}

QStringList FullDisk::strayFiles() const
{
    QStringList names =
        QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &known : {QStringLiteral("file.txt"), QStringLiteral("pr.txt"),
                                 QStringLiteral("tip.txt"), QStringLiteral("aud.txt"), filler})
        names.removeOne(known);
    return names;
}
