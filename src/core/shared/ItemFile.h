#pragma once

#include "shared/FileFingerprint.h"
#include "shared/Outcome.h"
#include "shared/Result.h"
#include "shared/TextEncoding.h"

#include <QString>
#include <QStringList>
#include <functional>

class AtomicFileWriter;

// Loading and saving one item file as a whole.
class ItemFile {
public:
    // What a load gives of a file it read: the decoded text, or only the bytes, for a reader
    // that decodes no more than it needs.
    enum class Content { Text, Bytes };

    struct Loaded {
        bool found = false;                           // false: nothing exists at the path
        QString text;                                 // the decoded text, for Text
        QByteArray bytes;                             // the bytes, for Bytes
        TextEncoding encoding = TextEncoding::Cp1251; // what a save should write back
        FileFingerprint fingerprint;                  // of the bytes read
    };

    // The file as read, or an empty one when nothing exists at the path; a failure when
    // something exists there but cannot be read (a folder, no access, ...), its reason a whole
    // Russian sentence naming the file.
    static Result<Loaded> load(const QString &path, Content content = Content::Text);

    // Writes `items` in `encoding`, replacing the file atomically. When an item holds a
    // character the encoding cannot store, nothing is written and the reason names the
    // character and `describeItem(index)` (for example a cell or a list). A failure's reason is
    // a whole Russian sentence that names the file and why. After a write that succeeded,
    // `written` (if given) is the fingerprint of the new file.
    static Outcome save(const QString &path, const QStringList &items, TextEncoding encoding,
                        const std::function<QString(int)> &describeItem,
                        FileFingerprint *written = nullptr);

    // The same, through a given writer.
    static Outcome save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                        TextEncoding encoding, const std::function<QString(int)> &describeItem,
                        FileFingerprint *written = nullptr);

    // The text `items` are stored as in `encoding`. In Windows-1251 it may differ from
    // ItemWriter::text in one item, so that the file is never taken for UTF-8 when read again.
    static QString text(const QStringList &items, TextEncoding encoding);
};
