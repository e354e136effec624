#include "timetable/TimetableLines.h"

#include "shared/FileReason.h"
#include "shared/ItemReader.h"
#include "timetable/TimetableLayout.h"

namespace {

// The cells a message names one by one; the rest are counted.
constexpr int namedCells = 10;

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype pos = 0; pos < size; ++pos) {
        const QChar c = text.at(pos);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, pos - start));
        if (c == u'\r' && pos + 1 < size && text.at(pos + 1) == u'\n')
            ++pos;
        start = pos + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

bool TimetableLines::read(const QString &text, QStringList &cells, QList<int> &commaCells)
{
    const QStringList lines = splitLines(text);
    if (lines.size() != TimetableLayout::cells)
        return false;
    cells.clear();
    commaCells.clear();
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QStringList items = ItemReader(line).readAll();
        if (items.size() <= 1) {
            cells.append(items.value(0));
            continue;
        }
        qsizetype start = 0;
        while (start < line.size() && (line.at(start) == u' ' || line.at(start) == u'\t'))
            ++start;
        cells.append(line.mid(start));
        commaCells.append(i);
    }
    return true;
}

QString TimetableLines::report(const QString &path, const QStringList &cells,
                               const QList<int> &commaCells)
{
    QStringList named;
    for (int i = 0; i < commaCells.size() && i < namedCells; ++i)
        named.append(TimetableLayout::describeCell(cells, commaCells.at(i)));
    QString list = named.join(QStringLiteral("; "));
    if (commaCells.size() > namedCells)
        list += QStringLiteral(" и ещё в %1").arg(commaCells.size() - namedCells);
    return QStringLiteral("В файле расписания %1 запятая стоит %2: %3.\n"
                          "Каждая строка файла прочитана как одна клетка.")
        .arg(FileReason::path(path),
             commaCells.size() == 1 ? QStringLiteral("в клетке") : QStringLiteral("в клетках"),
             list);
}
