#include "shared/FileEncoding.h"

#include <QStringDecoder>

#include "shared/Cp1251.h"

namespace {

const char bom[] = "\xEF\xBB\xBF";
constexpr qsizetype bomSize = 3;

bool startsWithBom(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView(bom, bomSize));
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Sets `nonAscii` when
// a byte above 0x7F occurs.
bool isValidUtf8(QByteArrayView bytes, bool &nonAscii)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    nonAscii = false;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        int more;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (n - i - 1 < more)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (int k = 2; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += 1 + more;
    }
    return true;
}

} // namespace

TextEncoding FileEncoding::detect(const QByteArray &bytes)
{
    bool nonAscii = false;
    // A mark before bytes that are no UTF-8 is no mark: read as Windows-1251, every byte of
    // such a file comes back unchanged on a save.
    if (startsWithBom(bytes))
        return isValidUtf8(QByteArrayView(bytes).sliced(bomSize), nonAscii) ? TextEncoding::Utf8Bom
                                                                            : TextEncoding::Cp1251;
    if (isValidUtf8(bytes, nonAscii) && nonAscii)
        return TextEncoding::Utf8;
    return TextEncoding::Cp1251;
}

QString FileEncoding::decode(const QByteArray &bytes, TextEncoding encoding)
{
    // Exactly one byte order mark is dropped, and only for Utf8Bom: a U+FEFF behind it, or at
    // the start of a file without the mark, is text and stays.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        if (startsWithBom(bytes))
            return utf8(QByteArrayView(bytes.constData() + bomSize, bytes.size() - bomSize));
        return utf8(bytes);
    case TextEncoding::Utf8:
        return utf8(bytes);
    case TextEncoding::Cp1251:
        break;
    }
    return Cp1251::decode(bytes);
}

bool FileEncoding::encode(const QString &text, TextEncoding encoding, QByteArray &out,
                          qsizetype *badPos)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        out = QByteArray(bom, bomSize) + text.toUtf8();
        return true;
    case TextEncoding::Utf8:
        out = text.toUtf8();
        return true;
    case TextEncoding::Cp1251:
        break;
    }
    return Cp1251::encode(text, out, badPos);
}

QString FileEncoding::describeCharacter(const QString &text, qsizetype pos)
{
    if (pos < 0 || pos >= text.size())
        return QString();
    const QChar c = text.at(pos);
    qsizetype length = 1;
    char32_t ucs = c.unicode();
    if (c.isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()) {
        length = 2;
        ucs = QChar::surrogateToUcs4(c, text.at(pos + 1));
    }
    const QString code = QString::number(uint(ucs), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("«%1» (U+%2)").arg(text.mid(pos, length), code);
}

QString FileEncoding::name(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8");
    case TextEncoding::Cp1251:
        break;
    }
    return QStringLiteral("Windows-1251");
}
