#include "timetable/WeekModel.h"

#include "timetable/SlotSpeech.h"
#include "timetable/TimetableLayout.h"

#include <QRect>

namespace {

// The cells whose words follow the text of a cell, as (col, row) corners: a day's heading is
// said in every cell of its day, a slot's time in every cell of its row, and either cell of a
// lesson in both.
QRect spokenBy(int col, int row)
{
    using Layout = TimetableLayout;
    const int day = Week::dayOfCol(col);
    if (row == 0 && day > 0 && col == Week::subjectCol(day))
        return QRect(QPoint(col, 0), QPoint(Week::roomCol(day), Layout::lastSlot));
    if (col == 1 && row >= Layout::firstSlot)
        return QRect(QPoint(1, row), QPoint(Layout::cols - 1, row));
    if (day > 0 && row >= Layout::firstSlot)
        return QRect(QPoint(Week::subjectCol(day), row), QPoint(Week::roomCol(day), row));
    return QRect(QPoint(col, row), QPoint(col, row));
}

// Every slot's cells: what names the week in two weeks' words.
QRect allSlots()
{
    using Layout = TimetableLayout;
    return QRect(QPoint(Layout::fixedCols, Layout::firstSlot),
                 QPoint(Layout::cols - 1, Layout::lastSlot));
}

const QList<int> &wordRoles()
{
    static const QList<int> roles = {Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole};
    return roles;
}

} // namespace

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
    QRect told; // the cells whose texts or words changed
    for (const CellEdit &edit : edits) {
        if (edit.col < 0 || edit.col >= TimetableLayout::cols || edit.row < 0 ||
            edit.row >= TimetableLayout::rows)
            continue;
        const QString &old = m_week.text(edit.col, edit.row);
        if (old == edit.text)
            continue;
        changes.cells.append(CellChange{edit.col, edit.row, old, edit.text});
        m_week.setText(edit.col, edit.row, edit.text);
        told |= spokenBy(edit.col, edit.row);
    }
    if (changes.cells.isEmpty())
        return changes;
    // One notice for the rectangle the change touched: a lesson is a few neighbouring cells.
    // The headers' words follow the heading row and the time column.
    if (told.top() == 0)
        emit headerDataChanged(Qt::Horizontal, told.left(), told.right());
    if (told.left() <= 1 && told.right() >= 1)
        emit headerDataChanged(Qt::Vertical, told.top(), told.bottom());
    emit dataChanged(index(told.top(), told.left()), index(told.bottom(), told.right()),
                     {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleTextRole,
                      Qt::AccessibleDescriptionRole});
    emit cellsChanged(changes);
    return changes;
}

void WeekModel::setOtherWeek(const WeekModel *other, const QString &name, const QString &otherName)
{
    if (other == m_other && (!other || (name == m_name && otherName == m_otherName)))
        return;
    disconnect(m_following);
    m_other = other;
    m_name = other ? name : QString();
    m_otherName = other ? otherName : QString();
    if (other) {
        // The other week's lesson in a slot is said in this week's two cells of that slot.
        m_following =
            connect(other, &WeekModel::cellsChanged, this, [this](const CellChanges &changes) {
                QRect told;
                for (const CellChange &cell : changes.cells) {
                    if (!TimetableLayout::isFixed(cell.col, cell.row))
                        told |= spokenBy(cell.col, cell.row);
                }
                tellWords(told);
            });
    }
    tellWords(allSlots());
}

void WeekModel::tellWords(const QRect &cells)
{
    if (cells.isEmpty())
        return;
    emit dataChanged(index(cells.top(), cells.left()), index(cells.bottom(), cells.right()),
                     wordRoles());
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
    if (role == Qt::AccessibleTextRole)
        return wordsOf(index).name;
    if (role == Qt::AccessibleDescriptionRole)
        return wordsOf(index).description;
    return QVariant();
}

SlotSpeech::Words WeekModel::wordsOf(const QModelIndex &index) const
{
    if (!m_other)
        return SlotSpeech::of(m_week, index.column(), index.row());
    // The weeks' texts are shared, not copied.
    return SlotSpeech::of(m_week, index.column(), index.row(),
                          SlotSpeech::OtherWeek{m_name, m_otherName, m_other->week()});
}

QVariant WeekModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::AccessibleTextRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return orientation == Qt::Horizontal ? SlotSpeech::columnHeader(m_week, section)
                                         : SlotSpeech::rowHeader(m_week, section);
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
