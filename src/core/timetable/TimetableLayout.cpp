#include "timetable/TimetableLayout.h"

#include "shared/ShortText.h"

namespace {

// A header text in a message stays short, whatever the file holds.
constexpr qsizetype headerChars = 40;

} // namespace

int TimetableLayout::colWidthTwips(int col)
{
    if (col == 0)
        return 300;
    if (col == 1)
        return 1100;
    return col % 2 == 0 ? 1800 : 400;
}

QStringList TimetableLayout::newTimetable()
{
    static const QStringList days = {
        QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
        QStringLiteral("Четверг"),     QStringLiteral("Пятница"), QStringLiteral("Суббота"),
        QStringLiteral("Воскресенье"),
    };
    static const QStringList times = {
        QStringLiteral("8:30-10:00"),  QStringLiteral("10:10-11:40"), QStringLiteral("11:50-13:20"),
        QStringLiteral("13:30-15:00"), QStringLiteral("15:10-16:40"), QStringLiteral("16:50-18:20"),
    };

    QStringList items(cells);
    items[itemIndex(0, 0)] = QStringLiteral("№");
    items[itemIndex(1, 0)] = QStringLiteral("Время");
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        items[itemIndex(0, slot)] = QString::number(slot);
        items[itemIndex(1, slot)] = times.at(slot - firstSlot);
    }
    for (int day = 0; day < days.size(); ++day) {
        const int subjectCol = fixedCols + 2 * day;
        items[itemIndex(subjectCol, 0)] = days.at(day);
        items[itemIndex(subjectCol + 1, 0)] = QStringLiteral("Ауд.");
    }
    return items;
}

QString TimetableLayout::describeCell(const QStringList &items, int index)
{
    if (index < 0 || index >= cells)
        return QStringLiteral("строка %1 файла").arg(index + 1);
    const int col = colOfItem(index);
    const int row = rowOfItem(index);
    QString cell = QStringLiteral("столбец %1, строка %2").arg(col).arg(row);
    if (isFixed(col, row))
        return cell;
    return cell + QStringLiteral(" (") + describeSlot(items, col, row) + u')';
}

QString TimetableLayout::describeSlot(const QStringList &items, int col, int row)
{
    const int subjectCol = col - col % 2; // the pair's header stands over its subject column
    const int headerIndex = itemIndex(subjectCol, 0);
    const QString header = headerIndex < items.size() ? items.at(headerIndex) : QString();
    return QStringLiteral("«%1», %2 пара")
        .arg(ShortText::of(header, headerChars, ShortText::Lines::FirstOnly), QString::number(row));
}
