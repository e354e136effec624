#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The text of a small settings file: named sections of keys and values, in the order written.
//
//     [colours]
//     физика=7
//     "мат. анализ\nпоток 2"=3
//
// A key or value that would not read back as it is (blanks at its ends, a line break, a key
// with "=" in it) is written in double quotes, with \", \\, \n, \r and \t inside.
class IniText {
public:
    using Entry = QPair<QString, QString>;
    struct Section {
        QString name;
        QList<Entry> entries;
        friend bool operator==(const Section &a, const Section &b)
        {
            return a.name == b.name && a.entries == b.entries;
        }
    };
    struct Parsed {
        QList<Section> sections;
        QList<int> badLines; // numbered from 1: lines that say nothing this reader understands
    };

    // A key given twice keeps its first place and its last value; a section given twice is one.
    static Parsed parse(const QString &text);
    // Lines ended by LF; a section without entries is left out.
    static QString write(const QList<Section> &sections);
};
