#include "export/ExportFile.h"

#include "shared/AtomicFileWriter.h"

Outcome ExportFile::write(const QString &path, const QByteArray &bytes)
{
    return AtomicFileWriter().replace(path, bytes);
}
