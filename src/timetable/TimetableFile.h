#pragma once

#include "shared/ItemFile.h"
#include "shared/Outcome.h"
#include "shared/TextEncoding.h"

#include <QList>
#include <QString>
#include <QStringList>

class AtomicFileWriter;

// The timetable file: 112 items, one per cell, column after column.
class TimetableFile {
public:
    static QString fileName() { return QStringLiteral("file.txt"); }

    struct Loaded {
        ItemFile::Status status = ItemFile::Status::Missing;
        QString reason;    // for Unreadable
        QStringList items; // always 112: a new timetable unless the file was read
        int itemsRead = 0; // items found in the file, at most 112
        TextEncoding encoding = TextEncoding::Cp1251;
        FileFingerprint fingerprint; // of the bytes read
        // Cells whose line a comma would have split, read line by line (see TimetableLines).
        QList<int> commaCells;
    };

    // Reads the first 112 items; a file with fewer leaves the rest empty. Whatever follows
    // the 112th item is not read. A file that does not hold exactly 112 items but has exactly
    // 112 lines is read one cell per line instead.
    static Loaded load(const QString &path);

    // Writes the 112 items; a character the encoding cannot store refuses the save.
    // After a write that succeeded, `written` (if given) is the new file's fingerprint.
    static Outcome save(const QString &path, const QStringList &items, TextEncoding encoding,
                        FileFingerprint *written = nullptr);
    static Outcome save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                        TextEncoding encoding, FileFingerprint *written = nullptr);
};
