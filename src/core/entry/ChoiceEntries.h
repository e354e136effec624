#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The entries of a choice list, kept as the text of its file and where each entry stands in
// it: a list of a million entries costs a few words per entry rather than a string each, and
// reading it allocates nothing per entry. Entries added or changed later, and the few items
// the file stores in another form than they read, are kept as strings of their own.
class ChoiceEntries {
public:
    ChoiceEntries() = default;
    // Every item of a decoded item file's text.
    static ChoiceEntries read(const QString &text);
    static ChoiceEntries of(const QStringList &entries);

    qsizetype size() const { return qsizetype(m_spans.size()); }
    bool isEmpty() const { return m_spans.empty(); }
    // Valid while the entries are not changed.
    QStringView view(qsizetype index) const;
    QString at(qsizetype index) const { return view(index).toString(); }
    QStringList toList() const;

    void append(const QString &entry);
    void replace(qsizetype index, const QString &entry);
    void removeAt(qsizetype index);

private:
    // A stretch of the text, or (length -1) the string `own` holds at `start`.
    struct Span {
        qsizetype start;
        qsizetype length;
    };

    QString m_text;
    std::vector<Span> m_spans;
    QStringList m_own;
};
