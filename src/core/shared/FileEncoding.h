#pragma once

#include "shared/TextEncoding.h"

#include <QByteArray>
#include <QString>

// Tells the encoding of a data file from its bytes, and converts between bytes and text.
class FileEncoding {
public:
    // A byte order mark followed by valid UTF-8 means UTF-8 with the mark; valid UTF-8 with
    // non-ASCII bytes means UTF-8; everything else is Windows-1251. So decoding and encoding
    // again in the detected encoding gives back every byte of any file.
    static TextEncoding detect(const QByteArray &bytes);

    // Decodes, dropping the byte order mark of Utf8Bom.
    static QString decode(const QByteArray &bytes, TextEncoding encoding);

    // Encodes, writing the byte order mark for Utf8Bom. Returns false when a character cannot
    // be stored in the encoding (only Cp1251 can refuse); `badPos` as in Cp1251::encode.
    static bool encode(const QString &text, TextEncoding encoding, QByteArray &out,
                       qsizetype *badPos = nullptr);

    // "«é» (U+00E9)": the character at `pos`, a whole surrogate pair included, for messages.
    static QString describeCharacter(const QString &text, qsizetype pos);

    // "Windows-1251" or "UTF-8", for messages.
    static QString name(TextEncoding encoding);
};
