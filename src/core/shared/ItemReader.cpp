#include "shared/ItemReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
constexpr bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}
// Every delimiter lies at or below the comma, so one comparison passes almost every character.
constexpr bool mayBeDelimiter(char16_t c)
{
    return c <= u',';
}
constexpr bool isDelimiter(char16_t c)
{
    return mayBeDelimiter(c) && (c == u',' || isLineEnd(c));
}

// True when one of the four characters packed in `chars` lies at or below the comma. Taking
// comma + 1 from each lane sets the top bit of a lane below it, one whose own top bit was
// clear; a borrow only spreads upwards from such a lane, so the answer for the four is exact.
constexpr bool anyAtOrBelowComma(quint64 chars)
{
    constexpr quint64 ones = 0x0001000100010001;
    constexpr quint64 tops = 0x8000800080008000;
    return ((chars - ones * (u',' + 1)) & ~chars & tops) != 0;
}

// The position of the first delimiter at or after `pos`, or `size`. Four characters at a time
// are passed while none of them may be one: a long line is read several times faster so.
qsizetype delimiterFrom(const char16_t *text, qsizetype pos, qsizetype size)
{
    constexpr qsizetype step = sizeof(quint64) / sizeof(char16_t);
    for (;;) {
        while (pos + step <= size) {
            quint64 chars;
            std::memcpy(&chars, text + pos, sizeof chars);
            if (anyAtOrBelowComma(chars))
                break;
            pos += step;
        }
        // One of the next four may be a delimiter, or only a blank: one by one, then on.
        for (const qsizetype stop = std::min(pos + step, size); pos < stop; ++pos) {
            if (isDelimiter(text[pos]))
                return pos;
        }
        if (pos >= size)
            return size;
    }
}

// How many line feeds and commas the text holds from `pos` on. Items end at them (a line end is
// LF or CR LF, rarely a lone CR), so one more than the count is room for every item. Counted in
// blocks of a fixed length, which the compiler turns into vector code.
qsizetype delimitersFrom(const char16_t *text, qsizetype pos, qsizetype size)
{
    constexpr qsizetype block = 64;
    qsizetype count = 0;
    for (; pos + block <= size; pos += block) {
        const char16_t *chars = text + pos;
        unsigned short inBlock = 0;
        for (qsizetype k = 0; k < block; ++k)
            inBlock += (chars[k] == u'\n') | (chars[k] == u',');
        count += inBlock;
    }
    for (; pos < size; ++pos)
        count += (text[pos] == u'\n') | (text[pos] == u',');
    return count;
}

} // namespace

ItemReader::ItemReader(const QString &text)
    : m_text(text)
{
}

bool ItemReader::atEnd() const
{
    return m_pos >= m_text.size();
}

bool ItemReader::readItem(QString &item)
{
    item.clear();
    if (atEnd())
        return false;

    const QChar *data = m_text.constData();
    const qsizetype size = m_text.size();
    qsizetype pos = m_pos;

    while (pos < size && isBlank(data[pos]))
        ++pos;

    if (pos < size && data[pos] == u'"') {
        // Each run up to the next quote is appended whole; "" stands for one quote. A quote
        // that is never closed runs to the end of the text.
        ++pos;
        for (;;) {
            qsizetype quote = pos;
            while (quote < size && data[quote] != u'"')
                ++quote;
            item.append(data + pos, quote - pos);
            pos = quote;
            if (pos >= size)
                break;
            ++pos; // the quote
            if (pos < size && data[pos] == u'"') {
                item.append(u'"');
                ++pos;
                continue;
            }
            break;
        }
    }

    // The unquoted item, or what follows a closing quote, runs to the delimiter.
    const qsizetype end = delimiterFrom(reinterpret_cast<const char16_t *>(data), pos, size);
    if (item.isEmpty())
        item = QString(data + pos, end - pos); // one allocation of the exact size
    else
        item.append(data + pos, end - pos);
    pos = end;

    if (pos < size) {
        if (data[pos] == u'\r' && pos + 1 < size && data[pos + 1] == u'\n')
            pos += 2;
        else
            ++pos;
    }
    m_pos = pos;
    return true;
}

bool ItemReader::readSpan(qsizetype &start, qsizetype &length, QString &item)
{
    if (atEnd())
        return false;
    const QChar *data = m_text.constData();
    const qsizetype size = m_text.size();
    qsizetype pos = m_pos;
    while (pos < size && isBlank(data[pos]))
        ++pos;

    qsizetype end = pos;
    if (pos < size && data[pos] == u'"') {
        // Quoted: a stretch of the text only when nothing inside needs undoing and the
        // delimiter follows the closing quote at once.
        qsizetype quote = pos + 1;
        while (quote < size && data[quote] != u'"')
            ++quote;
        const bool plain = quote < size && (quote + 1 == size || data[quote + 1] == u',' ||
                                            isLineEnd(data[quote + 1]));
        if (!plain) {
            length = -1;
            return readItem(item);
        }
        start = pos + 1;
        length = quote - start;
        end = quote + 1;
    } else {
        while (end < size && data[end] != u',' && !isLineEnd(data[end]))
            ++end;
        start = pos;
        length = end - pos;
    }

    pos = end;
    if (pos < size) {
        if (data[pos] == u'\r' && pos + 1 < size && data[pos + 1] == u'\n')
            pos += 2;
        else
            ++pos;
    }
    m_pos = pos;
    return true;
}

QStringList ItemReader::readAll()
{
    // Room for every item at once: a list grown step by step moves its whole array each time,
    // which costs more than the reading for a long list. Counting is one more pass over the
    // text, cheap while the text stays in the processor's caches; a larger text is read
    // without it, its list growing as it goes.
    constexpr qsizetype countedSize = qsizetype(1) << 20;
    QStringList items;
    if (m_text.size() - m_pos <= countedSize) {
        items.reserve(delimitersFrom(reinterpret_cast<const char16_t *>(m_text.constData()), m_pos,
                                     m_text.size()) +
                      1);
    }
    QString item;
    while (!atEnd()) {
        readItem(item);
        items.append(std::move(item));
    }
    // Commas and line breaks inside quotes were counted too: a list that holds far fewer items
    // than its room gives the rest back.
    if (items.capacity() > 2 * items.size())
        items.squeeze();
    return items;
}
