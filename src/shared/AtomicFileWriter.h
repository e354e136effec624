#pragma once

#include "shared/Outcome.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The one way this program writes a file: the bytes go to a temporary file beside the target,
// which then replaces it in one rename. A write that fails leaves the old file whole.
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
    // Writes one chunk to the temporary file; the seam where tests make a device fail.
    virtual qint64 writeChunk(QIODevice &device, const char *data, qint64 size);
};
