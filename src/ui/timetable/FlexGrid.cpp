#include "timetable/FlexGrid.h"

#include "shared/Twips.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

const QString FlexGrid::cellMimeType = QStringLiteral("application/x-zorvel-cell");

namespace {

// Ctrl held copies; any other drop moves.
Qt::DropAction dropActionOf(const QDropEvent *event)
{
    return (event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

// A cell, or a hidden header, whose accessible words the grid gives when they are read.
class GridItem : public QTableWidgetItem {
public:
    GridItem(int col, int row)
        : m_col(col)
        , m_row(row)
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole) {
            if (const auto *grid = qobject_cast<const FlexGrid *>(tableWidget()))
                return grid->spokenData(m_col, m_row, role);
        }
        return QTableWidgetItem::data(role);
    }

private:
    int m_col;
    int m_row;
};

} // namespace

FlexGrid::FlexGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget *parent)
    : QTableWidget(parent)
    , m_fixedRows(fixedRows)
    , m_fixedCols(fixedCols)
    , m_col(fixedCols)
    , m_row(fixedRows)
    , m_dragToken(QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                  QByteArray::number(quintptr(this), 16))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The shape comes after the headers are hidden, so nobody measures their sections.
    setRowCount(rows);
    setColumnCount(cols);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new GridCellDelegate(this));
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);

    // Every cell owns one item for the whole run: texts change, items are never replaced,
    // so an alignment once set stays.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto *item = new GridItem(c, r);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!isFixedCell(c, r))
                flags |= Qt::ItemIsDragEnabled;
            item->setFlags(flags);
            item->setData(GridCellDelegate::FixedRole, isFixedCell(c, r));
            setItem(r, c, item);
        }
    }
    for (int c = 0; c < cols; ++c)
        setHorizontalHeaderItem(c, new GridItem(c, -1));
    for (int r = 0; r < rows; ++r)
        setVerticalHeaderItem(r, new GridItem(-1, r));
    showCurrent();
}

QVariant FlexGrid::spokenData(int col, int row, int role) const
{
    return m_speech ? m_speech(col, row, role) : QVariant();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= columnCount() || col == m_col)
        return;
    m_col = col;
    showCurrent();
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= rowCount() || row == m_row)
        return;
    m_row = row;
    showCurrent();
}

QString FlexGrid::text() const
{
    const QTableWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

void FlexGrid::applyChanges(const QList<CellEdit> &edits, ChangeKind kind)
{
    CellChanges changes;
    changes.kind = kind;
    for (const CellEdit &edit : edits) {
        QTableWidgetItem *cell = item(edit.row, edit.col);
        if (!cell)
            continue;
        const QString old = cell->text();
        if (old == edit.text)
            continue;
        cell->setText(edit.text);
        changes.cells.append(CellChange{edit.col, edit.row, old, edit.text});
    }
    if (!edits.isEmpty()) {
        setCol(edits.last().col);
        setRow(edits.last().row);
    }
    if (!changes.cells.isEmpty())
        emit cellsChanged(changes);
}

Week FlexGrid::week() const
{
    Week week;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (const QTableWidgetItem *cell = item(row, col))
                week.setText(col, row, cell->text());
        }
    }
    return week;
}

void FlexGrid::setWeek(const Week &week, ChangeKind kind)
{
    QList<CellEdit> edits;
    edits.reserve(TimetableLayout::cells);
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row)
            edits.append(CellEdit{col, row, week.text(col, row)});
    }
    applyChanges(edits, kind);
    if (kind == ChangeKind::Load)
        emit loaded();
}

void FlexGrid::setCellAlignment(Alignment code)
{
    QTableWidgetItem *item = currentItem();
    if (!item || code < LeftTop || code > General)
        return;
    if (code == General) {
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    item->setTextAlignment(horizontal[code / 3] | vertical[code % 3]);
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < columnCount())
        setColumnWidth(col, Twips::toPixels(twips));
}

void FlexGrid::fitRowsToHeight()
{
    const int inner = height() - 2 * frameWidth();
    const int each = qMax(1, inner / qMax(1, rowCount()));
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, each);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a double-click on a cell counts, and it names the cell under the pointer.
    const QModelIndex index = indexAt(event->position().toPoint());
    event->accept();
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    setCurrentCell(index.row(), index.column());
    emit dblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            emit dblClick();
            return;
        }
        break;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    // The user moved the current cell (a click, the arrow keys): follow it.
    if (current.isValid()) {
        m_row = current.row();
        m_col = current.column();
        return;
    }
    // Taken away: the cell it was stays current. A screen reader asks about the current cell at
    // any moment, and Qt 6.4's bridge crashes when the cell it is asked about is none.
    showCurrent();
}

void FlexGrid::reset()
{
    // A reset of the model or the view drops the current cell without a word.
    QTableWidget::reset();
    showCurrent();
}

QTableWidgetItem *FlexGrid::currentItem() const
{
    return item(m_row, m_col);
}

void FlexGrid::showCurrent()
{
    const QModelIndex index = model()->index(m_row, m_col);
    if (currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QMimeData *FlexGrid::cellDragData(int col, int row) const
{
    QByteArray cell;
    QDataStream out(&cell, QIODevice::WriteOnly);
    out << m_dragToken << qint32(col) << qint32(row);
    auto *data = new QMimeData;
    data->setData(cellMimeType, cell);
    return data;
}

std::optional<QPoint> FlexGrid::draggedCell(const QMimeData *data) const
{
    if (!data || !data->hasFormat(cellMimeType))
        return std::nullopt;
    QDataStream in(data->data(cellMimeType));
    QByteArray token;
    qint32 col = 0;
    qint32 row = 0;
    in >> token >> col >> row;
    if (in.status() != QDataStream::Ok || token != m_dragToken || col >= columnCount() ||
        row >= rowCount() || isFixedCell(col, row))
        return std::nullopt;
    return QPoint(col, row);
}

std::optional<QPoint> FlexGrid::dropTarget(const QDropEvent *event) const
{
    const std::optional<QPoint> from = draggedCell(event->mimeData());
    const QModelIndex to = indexAt(event->position().toPoint());
    if (!from || !to.isValid() || isFixedCell(to.column(), to.row()) ||
        *from == QPoint(to.column(), to.row()))
        return std::nullopt;
    return QPoint(to.column(), to.row());
}

void FlexGrid::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    if (isFixedCell(m_col, m_row))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(cellDragData(m_col, m_row));
    const QRect cell = visualRect(model()->index(m_row, m_col));
    drag->setPixmap(viewport()->grab(cell));
    drag->setHotSpot(QPoint(cell.width() / 2, cell.height() / 2));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void FlexGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedCell(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void FlexGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (!dropTarget(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(dropActionOf(event));
    event->accept();
}

void FlexGrid::dropEvent(QDropEvent *event)
{
    const std::optional<QPoint> from = draggedCell(event->mimeData());
    const std::optional<QPoint> to = dropTarget(event);
    if (!from || !to) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = dropActionOf(event);
    event->setDropAction(action);
    event->accept();
    emit cellDropped(from->x(), from->y(), to->x(), to->y(), action);
}
