#include "timetable/WeekModel.h"

#include "timetable/TimetableLayout.h"

WeekModel::WeekModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QList<CellEdit> WeekModel::editsOf(const Week &week)
{
    QList<CellEdit> edits;
    edits.reserve(TimetableLayout::cells);
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row)
            edits.append(CellEdit{col, row, week.text(col, row)});
    }
    return edits;
}

CellChanges WeekModel::apply(const QList<CellEdit> &edits, ChangeKind kind)
{
    CellChanges changes;
    changes.kind = kind;
    int left = TimetableLayout::cols;
    int top = TimetableLayout::rows;
    int right = -1;
    int bottom = -1;
    for (const CellEdit &edit : edits) {
        if (edit.col < 0 || edit.col >= TimetableLayout::cols || edit.row < 0 ||
            edit.row >= TimetableLayout::rows)
            continue;
        const QString &old = m_week.text(edit.col, edit.row);
        if (old == edit.text)
            continue;
        changes.cells.append(CellChange{edit.col, edit.row, old, edit.text});
        m_week.setText(edit.col, edit.row, edit.text);
        left = qMin(left, edit.col);
        right = qMax(right, edit.col);
        top = qMin(top, edit.row);
        bottom = qMax(bottom, edit.row);
    }
    if (changes.cells.isEmpty())
        return changes;
    // One notice for the rectangle the change touched: a lesson is a few neighbouring cells.
    emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole, Qt::EditRole});
    emit cellsChanged(changes);
    return changes;
}

CellChanges WeekModel::setWeek(const Week &week, ChangeKind kind)
{
    return apply(editsOf(week), kind);
}

int WeekModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TimetableLayout::rows;
}

int WeekModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TimetableLayout::cols;
}

QVariant WeekModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_week.text(index.column(), index.row());
    return QVariant();
}

Qt::ItemFlags WeekModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!TimetableLayout::isFixed(index.column(), index.row()))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}
