#pragma once

#include <QString>
#include <QStringList>

// Reads the items of an item file from its decoded text.
//
// An item: blanks (spaces, tabs) at its start are skipped. A double quote starts a quoted
// item that runs to the closing quote, where "" stands for one quote; text between the
// closing quote and the next delimiter is appended. Otherwise the item runs to the next
// comma, line end (CR LF, lone CR or lone LF) or the end of the text. The delimiter is
// consumed. An empty line is one empty item.
class ItemReader {
public:
    explicit ItemReader(const QString &text);

    // True when nothing is left to read.
    bool atEnd() const;

    // Reads the next item into `item`; false (and `item` emptied) when nothing is left.
    bool readItem(QString &item);

    // Every item left, testing the end before each read.
    QStringList readAll();

    // Reads the next item as where it stands in the text: `start` and `length` when the item is
    // exactly that stretch of the text (`text()` holds it), otherwise `length` -1 and the item
    // in `item` (a quoted item holding "" or followed by more text). False when nothing is left.
    bool readSpan(qsizetype &start, qsizetype &length, QString &item);

    const QString &text() const { return m_text; }

    // Where the next read starts in the text.
    qsizetype position() const { return m_pos; }

private:
    QString m_text;
    qsizetype m_pos = 0;
};
