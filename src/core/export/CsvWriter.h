#pragma once

#include <QByteArray>
#include <QList>

class Week;
struct NamedWeek;

// The week as a spreadsheet table: the 7 rows by 16 columns as on screen, RFC 4180 (quotes
// where needed, CR LF), UTF-8 with a byte order mark so that spreadsheet programs show the
// Cyrillic. Texts go out exactly as they are: no guard against cells a spreadsheet would take
// for formulas, so that rows of hyphens and the like come back unchanged.
class CsvWriter {
public:
    static QByteArray write(const Week &week);
    // One week as above. Two: the числитель's 7 rows, an empty row, then the знаменатель's,
    // each block after a row with its name; every row has the 16 fields.
    static QByteArray write(const QList<NamedWeek> &weeks);
};
