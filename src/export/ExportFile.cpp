#include "export/ExportFile.h"

#include "shared/AtomicFileWriter.h"

Outcome ExportFile::write(const QString &path, const QByteArray &bytes)
{
    AtomicFileWriter writer;
    return write(writer, path, bytes);
}

Outcome ExportFile::write(AtomicFileWriter &writer, const QString &path, const QByteArray &bytes)
{
    return writer.replace(path, bytes);
}
