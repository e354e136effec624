#pragma once

#include "shared/Outcome.h"

#include <QByteArray>
#include <QString>

// Puts an export's bytes on disk, the way every file of this program is written.
class ExportFile {
public:
    static Outcome write(const QString &path, const QByteArray &bytes);
};
