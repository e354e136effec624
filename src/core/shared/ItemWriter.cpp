#include "shared/ItemWriter.h"

namespace {

constexpr QStringView lineEnd = u"\r\n";

void appendLine(QString &out, const QString &item)
{
    if (!ItemWriter::needsQuotes(item)) {
        out += item;
        out += lineEnd;
        return;
    }
    out += u'"';
    qsizetype from = 0;
    for (;;) {
        const qsizetype quote = item.indexOf(u'"', from);
        if (quote < 0)
            break;
        out += QStringView(item).mid(from, quote + 1 - from);
        out += u'"';
        from = quote + 1;
    }
    out += QStringView(item).mid(from);
    out += u'"';
    out += lineEnd;
}

} // namespace

bool ItemWriter::needsQuotes(const QString &item)
{
    if (item.isEmpty())
        return false;
    const QChar first = item.front();
    // A leading U+FEFF would pass for a byte order mark when the file is read again.
    if (first == u' ' || first == u'\t' || first == u'"' || first == QChar(0xFEFF))
        return true;
    for (const QChar c : item) {
        if (c == u',' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

QString ItemWriter::line(const QString &item)
{
    QString out;
    appendLine(out, item);
    return out;
}

QString ItemWriter::text(const QStringList &items)
{
    qsizetype size = 0;
    for (const QString &item : items)
        size += item.size() + 4; // the line end and, now and then, two quotes
    QString out;
    out.reserve(size);
    for (const QString &item : items)
        appendLine(out, item);
    return out;
}
