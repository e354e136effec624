#pragma once

#include "shared/ItemFile.h"
#include "shared/Outcome.h"
#include "shared/TextEncoding.h"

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
    };

    // Reads the first 112 items; a file with fewer leaves the rest empty. Whatever follows
    // the 112th item is not read.
    static Loaded load(const QString &path);

    // Writes the 112 items; a character the encoding cannot store refuses the save.
    static Outcome save(const QString &path, const QStringList &items, TextEncoding encoding);
    static Outcome save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                        TextEncoding encoding);
};
