#pragma once

#include "shared/ItemFile.h"
#include "shared/Outcome.h"
#include "shared/Result.h"
#include "shared/TextEncoding.h"
#include "timetable/Week.h"

#include <QByteArray>
#include <QList>
#include <QString>

class AtomicFileWriter;

// The timetable file: 112 items, one per cell, column after column.
class TimetableFile {
public:
    static QString fileName() { return QStringLiteral("file.txt"); }

    struct Loaded {
        QString path;
        bool found = false; // false: nothing exists at the path
        Week week;          // a new timetable unless the file was found
        int itemsRead = 0;  // items found in the file, at most 112
        TextEncoding encoding = TextEncoding::Cp1251;

        // What the user is told about the file at start-up: that it was missing, or short;
        // empty when all 112 items were there.
        QString report() const;
        FileFingerprint fingerprint; // of the bytes read
        // Cells whose line a comma would have split, read line by line (see TimetableLines).
        QList<int> commaCells;
        // Lines after the 112th item, not shown and gone at the next save.
        qsizetype extraLines = 0;
    };

    // Reads the first 112 items; a file with fewer leaves the rest empty. Whatever follows
    // the 112th item is not read, only its lines counted. A file that does not hold exactly
    // 112 items but has exactly 112 lines is read one cell per line instead. A missing file
    // gives a new timetable; one that exists but cannot be read, the reason.
    static Result<Loaded> load(const QString &path);
    // What the user is told at start-up of a file that could not be read: `reason`, and that a
    // new timetable was begun instead.
    static QString unreadReport(const QString &reason);
    // The same as load for a file's bytes already read.
    static Loaded fromBytes(const QByteArray &bytes);

    // Writes the 112 items; a character the encoding cannot store refuses the save.
    // After a write that succeeded, `written` (if given) is the new file's fingerprint.
    static Outcome save(const QString &path, const Week &week, TextEncoding encoding,
                        FileFingerprint *written = nullptr);
    static Outcome save(AtomicFileWriter &writer, const QString &path, const Week &week,
                        TextEncoding encoding, FileFingerprint *written = nullptr);
};
