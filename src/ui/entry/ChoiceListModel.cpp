#include "entry/ChoiceListModel.h"

ChoiceListModel::ChoiceListModel(ChoiceList &list, QObject *parent)
    : QAbstractListModel(parent)
    , m_list(list)
{
}

Outcome ChoiceListModel::read()
{
    return change([this] { return m_list.read(); });
}

Outcome ChoiceListModel::append(const QString &text)
{
    return change([this, &text] { return m_list.append(text); });
}

Outcome ChoiceListModel::rename(int row, const QString &text)
{
    return change([this, row, &text] { return m_list.rename(row, text); });
}

Outcome ChoiceListModel::remove(int row)
{
    return change([this, row] { return m_list.remove(row); });
}

Outcome ChoiceListModel::sort()
{
    return change([this] { return m_list.sort(); });
}

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.size());
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_list.entry(index.row());
    return QVariant();
}
