#include "support/FullDisk.h"

#include <QDir>
#include <QFile>

namespace {

const QString filler = QStringLiteral("filler");

} // namespace

FullDisk::FullDisk()
{
    if (!problem().isEmpty())
        return;
    // Fill what is left, a block at a time, then a byte at a time, until the system refuses.
    QFile fill(file(filler));
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setProblem(QStringLiteral("cannot create the filler"));
        return;
    }
    const QByteArray block(1024, '\0');
    while (fill.write(block) == block.size()) {
    }
    const QByteArray byte(1, '\0');
    while (fill.write(byte) == 1) {
    }
}

QStringList FullDisk::strayFiles() const
{
    QStringList names = QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                               QDir::Hidden | QDir::System);
    for (const QString &known : {QStringLiteral("file.txt"), QStringLiteral("pr.txt"),
                                 QStringLiteral("tip.txt"), QStringLiteral("aud.txt"), filler})
        names.removeOne(known);
    return names;
}
