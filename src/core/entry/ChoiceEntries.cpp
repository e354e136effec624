#include "entry/ChoiceEntries.h"

#include "shared/ItemReader.h"

ChoiceEntries ChoiceEntries::read(const QString &text)
{
    ChoiceEntries entries;
    ItemReader reader(text);
    entries.m_text = reader.text(); // shared with the caller's text, not copied
    qsizetype start = 0;
    qsizetype length = 0;
    QString item;
    while (reader.readSpan(start, length, item)) {
        if (length < 0) {
            entries.m_spans.push_back({entries.m_own.size(), -1});
            entries.m_own.append(item);
        } else {
            entries.m_spans.push_back({start, length});
        }
    }
    return entries;
}

ChoiceEntries ChoiceEntries::of(const QStringList &list)
{
    ChoiceEntries entries;
    entries.m_own = list;
    entries.m_spans.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        entries.m_spans.push_back({i, -1});
    return entries;
}

QStringView ChoiceEntries::view(qsizetype index) const
{
    const Span &span = m_spans.at(size_t(index));
    if (span.length < 0)
        return m_own.at(span.start);
    return QStringView(m_text).mid(span.start, span.length);
}

QStringList ChoiceEntries::toList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i));
    return list;
}

void ChoiceEntries::append(const QString &entry)
{
    m_spans.push_back({m_own.size(), -1});
    m_own.append(entry);
}

void ChoiceEntries::replace(qsizetype index, const QString &entry)
{
    m_spans.at(size_t(index)) = {m_own.size(), -1};
    m_own.append(entry); // the old one, if it was its own, stays until the list is read anew
}

void ChoiceEntries::removeAt(qsizetype index)
{
    m_spans.erase(m_spans.begin() + index);
}
