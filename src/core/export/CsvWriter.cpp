#include "export/CsvWriter.h"

#include "timetable/Week.h"

namespace {

QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains('"') && !bytes.contains(',') && !bytes.contains('\r') &&
        !bytes.contains('\n'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

} // namespace

QByteArray CsvWriter::write(const Week &week)
{
    QByteArray csv("\xEF\xBB\xBF");
    for (int row = 0; row < TimetableLayout::rows; ++row) {
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            if (col > 0)
                csv += ',';
            csv += field(week.text(col, row));
        }
        csv += "\r\n";
    }
    return csv;
}
