#include "support/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

ScratchFolder::ScratchFolder()
    : m_previous(QDir::currentPath())
{
    QVERIFY2(m_dir.isValid(), "no temporary folder");
    QDir::setCurrent(m_dir.path());
}

ScratchFolder::~ScratchFolder()
{
    QDir::setCurrent(m_previous);
}

void ScratchFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(name));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray ScratchFolder::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool ScratchFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

void ScratchFolder::seedFromSample() const
{
    copySample(path());
}

void ScratchFolder::copySample(const QString &folder)
{
    for (const char *name : {"file.txt", "pr.txt", "tip.txt", "aud.txt"}) {
        const QString target = QDir(folder).filePath(QLatin1String(name));
        QFile::remove(target);
        QVERIFY2(QFile::copy(QStringLiteral(ZORVEL_SAMPLE_DIR "/") + QLatin1String(name), target),
                 name);
    }
}
