#include "folders/GroupFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Links of links end somewhere; a loop is given up after as many as the system follows.
constexpr int mostLinks = 40;

// Where a write to `path` lands: every link followed, even one that leads to nothing yet, and
// the folder's own links resolved.
QString landing(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < mostLinks; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = info.symLinkTarget();
    }
    const QFileInfo info(current);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(current)
                            : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

const QStringList &GroupFiles::names()
{
    static const QStringList list{
        QStringLiteral("file.txt"), QStringLiteral("file2.txt"), QStringLiteral("pr.txt"),
        QStringLiteral("tip.txt"),  QStringLiteral("aud.txt"),   QStringLiteral("zorvel.ini"),
    };
    return list;
}

QString GroupFiles::replacedBy(const QString &folder, const QString &path)
{
    const QString target = landing(path);
    for (const QString &name : names()) {
        const QString own = QDir(folder).absoluteFilePath(name);
        if (landing(own) == target)
            return QDir::cleanPath(own);
    }
    return QString();
}
