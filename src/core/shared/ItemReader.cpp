#include "shared/ItemReader.h"

namespace {

constexpr bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
constexpr bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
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
    qsizetype end = pos;
    while (end < size && data[end] != u',' && !isLineEnd(data[end]))
        ++end;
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
    QStringList items;
    QString item;
    while (!atEnd()) {
        readItem(item);
        items.append(item);
    }
    return items;
}
