#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QVector>

// What the grid shows of its week beyond the texts: for each cell the look that the grid's
// own operations and its helpers give it (the alignment, a subject's tint, today's mark), and
// whether it is a fixed cell. The texts come from the week's model alone and are never kept here.
class GridLook : public QIdentityProxyModel {
    Q_OBJECT

public:
    // Tells a fixed cell (header row, label columns), for the delegate.
    static constexpr int FixedRole = Qt::UserRole + 1;

    GridLook(int fixedRows, int fixedCols, QObject *parent = nullptr);

    bool isFixed(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }

    // Sets one role of a cell's look; an invalid value takes it away. The views hear of it only
    // when it changes.
    void setLook(int col, int row, int role, const QVariant &value);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel *source) override;

private:
    using Look = QHash<int, QVariant>;
    int m_fixedRows;
    int m_fixedCols;
    QHash<quint32, Look> m_looks; // by (col << 16 | row)
};
