#include "timetable/GridLook.h"

namespace {

quint32 cellKey(int col, int row)
{
    return quint32(col) << 16 | quint32(row);
}

} // namespace

GridLook::GridLook(int fixedRows, int fixedCols, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_fixedRows(fixedRows)
    , m_fixedCols(fixedCols)
{
}

void GridLook::setSourceModel(QAbstractItemModel *source)
{
    // The looks stay: the other week of the same group has the same shape, its cells the same
    // alignments, and whoever colours them follows the change of week.
    QIdentityProxyModel::setSourceModel(source);
}

void GridLook::setLook(int col, int row, int role, const QVariant &value)
{
    const quint32 key = cellKey(col, row);
    auto found = m_looks.find(key);
    const QVariant now = found != m_looks.end() ? found->value(role) : QVariant();
    if (now == value)
        return;
    if (value.isValid())
        m_looks[key].insert(role, value);
    else if (found != m_looks.end())
        found->remove(role);
    const QModelIndex cell = index(row, col);
    if (cell.isValid())
        emit dataChanged(cell, cell, {role});
}

QVariant GridLook::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == FixedRole)
        return isFixed(index.column(), index.row());
    const auto found = m_looks.constFind(cellKey(index.column(), index.row()));
    if (found != m_looks.constEnd()) {
        const auto look = found->constFind(role);
        if (look != found->constEnd())
            return *look;
    }
    return QIdentityProxyModel::data(index, role);
}
