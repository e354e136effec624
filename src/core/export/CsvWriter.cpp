#include "export/CsvWriter.h"

#include "timetable/NamedWeek.h"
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

const char bom[] = "\xEF\xBB\xBF";

// The row of 16 fields whose first is `first`.
QByteArray row(const QString &first)
{
    return field(first) + QByteArray(TimetableLayout::cols - 1, ',') + "\r\n";
}

QByteArray rows(const Week &week)
{
    QByteArray csv;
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

} // namespace

QByteArray CsvWriter::write(const Week &week)
{
    return bom + rows(week);
}

QByteArray CsvWriter::write(const QList<NamedWeek> &weeks)
{
    if (weeks.size() == 1)
        return write(weeks.first().week);
    QByteArray csv(bom);
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        if (i > 0)
            csv += row(QString());
        csv += row(weeks.at(i).name);
        csv += rows(weeks.at(i).week);
    }
    return csv;
}
