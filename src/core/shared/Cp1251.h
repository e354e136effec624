#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251 with a table of our own, so that it works wherever Qt is built without ICU.
// Every byte 0x00..0xFF maps to one character and back; the unassigned 0x98 maps to U+0098.
class Cp1251 {
public:
    static QString decode(const QByteArray &bytes);

    // Fills `out` and returns true when every character has a byte. Otherwise returns false
    // and, if `badPos` is given, sets it to the index in `text` of the first character that
    // has none (the high half, for a surrogate pair).
    static bool encode(const QString &text, QByteArray &out, qsizetype *badPos = nullptr);
};
