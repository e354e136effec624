#pragma once

#include "shared/Outcome.h"

#include <QByteArray>
#include <QString>

// Puts an export's bytes on disk, the way every file of this program is written. An export
// never takes the place of one of the group's own files (file.txt, a list, the settings) in
// `folder`, the working folder (the current folder when empty), not even through a link.
class ExportFile {
public:
    static Outcome write(const QString &path, const QByteArray &bytes,
                         const QString &folder = QString());
};
