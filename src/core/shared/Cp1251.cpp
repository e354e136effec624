#include "shared/Cp1251.h"

#include <algorithm>
#include <array>

namespace {

// The characters of the bytes 0x80..0xBF. 0xC0..0xFF are U+0410..U+044F in order, and 0x98,
// which the code page leaves unassigned, stands for U+0098 so that every byte reads back.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

constexpr char16_t cyrillicA = 0x0410;  // byte 0xC0
constexpr char16_t cyrillicYa = 0x044F; // byte 0xFF

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 0x80; ++b)
        table[b] = char16_t(b);
    for (int b = 0x80; b < 0xC0; ++b)
        table[b] = upperHalf[b - 0x80];
    for (int b = 0xC0; b < 0x100; ++b)
        table[b] = char16_t(cyrillicA + (b - 0xC0));
    return table;
}

constexpr std::array<char16_t, 256> decodeTable = makeDecodeTable();

struct Reverse {
    char16_t unicode;
    unsigned char byte;
};

// The 64 characters of 0x80..0xBF sorted by code point, for a binary search.
std::array<Reverse, 64> makeEncodeTable()
{
    std::array<Reverse, 64> table{};
    for (int i = 0; i < 64; ++i)
        table[i] = {upperHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(table.begin(), table.end(),
              [](const Reverse &a, const Reverse &b) { return a.unicode < b.unicode; });
    return table;
}

bool encodeOne(char16_t c, char &byte)
{
    if (c < 0x80) {
        byte = char(c);
        return true;
    }
    if (c >= cyrillicA && c <= cyrillicYa) {
        byte = char(0xC0 + (c - cyrillicA));
        return true;
    }
    static const std::array<Reverse, 64> encodeTable = makeEncodeTable();
    const auto it = std::lower_bound(encodeTable.begin(), encodeTable.end(), c,
                                     [](const Reverse &r, char16_t u) { return r.unicode < u; });
    if (it == encodeTable.end() || it->unicode != c)
        return false;
    byte = char(it->byte);
    return true;
}

// Russian text is ASCII and the letters 0xC0..0xFF, each a fixed step from its character: a
// block without any of the other 64 bytes is decoded by arithmetic alone. These loops have a
// fixed length and separate input and output, so that the compiler turns them into vector
// code at every level of optimisation; lists decode several times faster so.
constexpr qsizetype block = 32;

bool isPlainBlock(const unsigned char *in)
{
    unsigned char others = 0;
    for (qsizetype k = 0; k < block; ++k)
        others |= static_cast<unsigned char>(in[k] - 0x80) < 0x40;
    return !others;
}

void decodePlainBlock(const unsigned char *__restrict in, char16_t *__restrict out)
{
    constexpr char16_t letterStep = cyrillicA - 0xC0;
    for (qsizetype k = 0; k < block; ++k)
        out[k] = char16_t(in[k] + (in[k] >= 0xC0 ? letterStep : 0));
}

void decodeBlock(const unsigned char *__restrict in, char16_t *__restrict out)
{
    for (qsizetype k = 0; k < block; ++k)
        out[k] = decodeTable[in[k]];
}

} // namespace

QString Cp1251::decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + block <= n; i += block) {
        if (isPlainBlock(in + i))
            decodePlainBlock(in + i, out + i);
        else
            decodeBlock(in + i, out + i);
    }
    for (; i < n; ++i)
        out[i] = decodeTable[in[i]];
    return text;
}

bool Cp1251::encode(const QString &text, QByteArray &out, qsizetype *badPos)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *dst = bytes.data();
    const QChar *src = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (!encodeOne(src[i].unicode(), dst[i])) {
            if (badPos)
                *badPos = i;
            return false;
        }
    }
    out = std::move(bytes);
    return true;
}
