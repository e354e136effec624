#include "timetable/GridSpeech.h"

#include "timetable/FlexGrid.h"
#include "timetable/SlotSpeech.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QAccessibleEvent>

namespace {

// A cell, or a header: (col, -1) for a column's, (-1, row) for a row's.
struct Place {
    int col;
    int row;
};

const QList<Place> &places()
{
    static const QList<Place> all = [] {
        QList<Place> list;
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            for (int row = 0; row < TimetableLayout::rows; ++row)
                list.append({col, row});
        }
        for (int col = 0; col < TimetableLayout::cols; ++col)
            list.append({col, -1});
        for (int row = 0; row < TimetableLayout::rows; ++row)
            list.append({-1, row});
        return list;
    }();
    return all;
}

constexpr int roles[] = {Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole};

// The accessible object assistive technology knows for the place.
QAccessibleInterface *accessibleAt(QAccessibleTableInterface *table, const Place &place)
{
    if (place.row >= 0 && place.col >= 0)
        return table->cellAt(place.row, place.col);
    QAccessibleInterface *cell = table->cellAt(qMax(place.row, 0), qMax(place.col, 0));
    QAccessibleTableCellInterface *inTable = cell ? cell->tableCellInterface() : nullptr;
    if (!inTable)
        return nullptr;
    const QList<QAccessibleInterface *> headers =
        place.row < 0 ? inTable->columnHeaderCells() : inTable->rowHeaderCells();
    return headers.value(0);
}

} // namespace

GridSpeech::GridSpeech(FlexGrid *grid)
    : QObject(grid)
    , m_grid(grid)
{
    grid->setAccessibleName(QStringLiteral("Расписание"));
    grid->setSpeech(
        [grid](int col, int row, int role) { return data(grid->week(), col, row, role); });
    connect(grid, &FlexGrid::cellsChanged, this, [this] { announce(); });
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

GridSpeech::~GridSpeech()
{
    QAccessible::removeActivationObserver(this);
}

QVariant GridSpeech::data(const Week &week, int col, int row, int role)
{
    if (role != Qt::AccessibleTextRole && role != Qt::AccessibleDescriptionRole)
        return {};
    if (row < 0 || col < 0) {
        if (role != Qt::AccessibleTextRole)
            return QString();
        return row < 0 ? SlotSpeech::columnHeader(week, col) : SlotSpeech::rowHeader(week, row);
    }
    const SlotSpeech::Words words = SlotSpeech::of(week, col, row);
    return role == Qt::AccessibleTextRole ? words.name : words.description;
}

void GridSpeech::accessibilityActiveChanged(bool active)
{
    m_listening = active;
    // Only a listener needs to know what it was told; nobody else pays for the words.
    m_said = active ? wordsNow() : QStringList();
}

QStringList GridSpeech::wordsNow() const
{
    const Week week = m_grid->week();
    QStringList words;
    words.reserve(places().size() * int(std::size(roles)));
    for (const Place &place : places()) {
        for (const int role : roles)
            words.append(data(week, place.col, place.row, role).toString());
    }
    return words;
}

void GridSpeech::announce()
{
    if (!m_listening)
        return;
    const QStringList now = wordsNow();
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(m_grid);
    QAccessibleTableInterface *table = grid ? grid->tableInterface() : nullptr;
    for (qsizetype i = 0; table && i < now.size(); ++i) {
        if (i < m_said.size() && now.at(i) == m_said.at(i))
            continue;
        const int role = roles[i % std::size(roles)];
        const Place place = places().at(i / std::size(roles));
        if (QAccessibleInterface *said = accessibleAt(table, place)) {
            QAccessibleEvent event(said, role == Qt::AccessibleTextRole
                                             ? QAccessible::NameChanged
                                             : QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
            emit announced(place.col, place.row, role);
        }
    }
    m_said = now;
}
