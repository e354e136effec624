#pragma once

#include "shared/Outcome.h"

#include <QByteArray>
#include <QString>

class QFileDevice;
class QIODevice;
class QSaveFile;

// The one way this program writes a file: the bytes go to a temporary file beside the target,
// which then replaces it in one rename. A write that fails at any step leaves the old file whole
// and no temporary file behind.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    virtual ~AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // Replaces the file at `path` with `bytes`. The reason of a failure is a Russian sentence
    // naming the file and why.
    Outcome replace(const QString &path, const QByteArray &bytes);

protected:
    // The three steps of a write, each a seam where tests make the device fail.
    virtual qint64 writeChunk(QIODevice &device, const char *data, qint64 size);
    virtual bool flush(QFileDevice &device);
    virtual bool commit(QSaveFile &file);
};
