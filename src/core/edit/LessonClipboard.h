#pragma once

#include "timetable/Lesson.h"

#include <QString>
#include <optional>

class QMimeData;

// A lesson on the clipboard: exactly, in a type of this program's own, and as plain text
// "subject cell<TAB>room", which pastes into a spreadsheet as two cells.
class LessonClipboard {
public:
    static const QString mimeType;

    // What a paste writes into a slot. Plain text without exactly one tab names the subject
    // cell alone, and the room cell keeps its text.
    struct Pasted {
        QString subjectCell;
        std::optional<QString> room;
        friend bool operator==(const Pasted &a, const Pasted &b)
        {
            return a.subjectCell == b.subjectCell && a.room == b.room;
        }
    };

    static QMimeData *toMime(const Lesson &lesson);
    // Our own form first; else the first line of plain text. Nothing for no text, or for a
    // text whose first line is empty.
    static std::optional<Pasted> fromMime(const QMimeData *data);
};
