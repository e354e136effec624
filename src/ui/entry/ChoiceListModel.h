#pragma once

#include "entry/ChoiceList.h"

#include <QAbstractListModel>

// One of the group's choice lists as the model its combo box and the list editor show: the
// list's own entries, not a copy, so a list of a million entries is filled once and costs no
// item per entry. Every change goes through the list and then tells the views.
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // `list` is the group document's and outlives the model.
    explicit ChoiceListModel(ChoiceList &list, QObject *parent = nullptr);

    const ChoiceList &list() const { return m_list; }

    Outcome read();
    Outcome append(const QString &text);
    Outcome rename(int row, const QString &text);
    Outcome remove(int row);
    Outcome sort();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // A change may read the file anew and reorder the whole list: the views start afresh.
    template <typename Change> Outcome change(Change &&change)
    {
        beginResetModel();
        const Outcome outcome = change();
        endResetModel();
        return outcome;
    }

    ChoiceList &m_list;
};
