#include "timetable/GridSpeech.h"

#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"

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

// A header's own cell, as Qt makes it anew for each asker, who owns it.
QAccessibleInterface *newHeaderAt(QAccessibleTableInterface *table, const Place &place)
{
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
    // The grid's model stays while the grid lives; the week under it may change at once.
    QAbstractItemModel *model = grid->model();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // A change of the cells' look alone leaves their words.
                if (roles.isEmpty() || roles.contains(Qt::AccessibleTextRole) ||
                    roles.contains(Qt::AccessibleDescriptionRole))
                    announce();
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { announce(); });
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

GridSpeech::~GridSpeech()
{
    QAccessible::removeActivationObserver(this);
}

void GridSpeech::accessibilityActiveChanged(bool active)
{
    m_listening = active;
    // Only a listener needs to know what it was told; nobody else pays for the words.
    m_said = active ? wordsNow() : QStringList();
}

QStringList GridSpeech::wordsNow() const
{
    const QAbstractItemModel *model = m_grid->model();
    QStringList words;
    words.reserve(places().size() * int(std::size(roles)));
    for (const Place &place : places()) {
        for (const int role : roles) {
            const QVariant said =
                place.row < 0   ? model->headerData(place.col, Qt::Horizontal, role)
                : place.col < 0 ? model->headerData(place.row, Qt::Vertical, role)
                                : model->index(place.row, place.col).data(role);
            words.append(said.toString());
        }
    }
    return words;
}

QAccessibleInterface *GridSpeech::accessibleAt(QAccessibleTableInterface *table, int placeIndex)
{
    const Place &place = places().at(placeIndex);
    if (place.row >= 0 && place.col >= 0)
        return table->cellAt(place.row, place.col);
    // A header's cell goes to Qt's cache, which keeps it while the program runs; made once, it
    // is told of again and again.
    if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_headers.value(placeIndex)))
        return known;
    QAccessibleInterface *header = newHeaderAt(table, place);
    if (header)
        m_headers.insert(placeIndex, QAccessible::registerAccessibleInterface(header));
    return header;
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
        const int at = int(i / std::size(roles));
        const Place &place = places().at(at);
        if (QAccessibleInterface *said = accessibleAt(table, at)) {
            QAccessibleEvent event(said, role == Qt::AccessibleTextRole
                                             ? QAccessible::NameChanged
                                             : QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
            emit announced(place.col, place.row, role);
        }
    }
    m_said = now;
}
