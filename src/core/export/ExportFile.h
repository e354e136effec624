#pragma once

#include "shared/Outcome.h"

#include <QByteArray>
#include <QString>

// Puts an export's bytes on disk, the way every file of this program is written. An export
// never takes the place of one of the group's own files (file.txt, a list, the settings) in
// `folder`, the group's folder, not even through a link. Without a folder the file belongs to
// no group (a test's sample, say) and only the writer's rules hold.
class ExportFile {
public:
    static Outcome write(const QString &path, const QByteArray &bytes,
                         const QString &folder = QString());
};
