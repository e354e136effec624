#include "rooms/RoomName.h"

namespace {

// Longest first, so that "аудитория" is not read as "ауд" and "итория".
const QString &longWord()
{
    static const QString word = QStringLiteral("аудитория");
    return word;
}

const QString &shortWord()
{
    static const QString word = QStringLiteral("ауд");
    return word;
}

// The length of the room word at the start of `text`, with its dot; 0 when it does not start
// with one. A word that merely begins like it ("аудиторная") is part of the room's name.
qsizetype wordLength(const QString &text)
{
    for (const QString *word : {&longWord(), &shortWord()}) {
        if (!text.startsWith(*word))
            continue;
        qsizetype end = word->size();
        if (end < text.size() && text.at(end) == u'.')
            return end + 1;
        if (end == text.size() || text.at(end).isSpace() || text.at(end).isDigit())
            return end;
    }
    return 0;
}

} // namespace

QString RoomName::key(const QString &room)
{
    const QString text = room.simplified().toCaseFolded();
    return text.mid(wordLength(text)).trimmed();
}
