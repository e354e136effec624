#pragma once

#include <QString>
#include <QStringList>

// Writes items one per line, each followed by CR LF.
//
// An item that would not read back unchanged (it holds a comma, a CR or an LF, or starts with
// a blank, a double quote or U+FEFF) is written inside double quotes with each inner quote doubled.
// Every other item is written as it stands, so a file of plain one-line items is rewritten byte for
// byte.
class ItemWriter {
public:
    static bool needsQuotes(const QString &item);
    static QString line(const QString &item); // the item's line, CR LF included
    static QString text(const QStringList &items);
};
