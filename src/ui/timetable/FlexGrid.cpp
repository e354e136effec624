#include "timetable/FlexGrid.h"

#include "shared/Twips.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/GridLook.h"
#include "timetable/Week.h"
#include "timetable/WeekModel.h"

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

} // namespace

FlexGrid::FlexGrid(int fixedRows, int fixedCols, QWidget *parent)
    : QTableView(parent)
    , m_fixedRows(fixedRows)
    , m_fixedCols(fixedCols)
    , m_look(new GridLook(fixedRows, fixedCols, this))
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
    // The shape comes after the headers are hidden, so nobody measures their sections.
    setModel(m_look);
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::setWeekModel(WeekModel *model)
{
    m_week = model;
    m_look->setSourceModel(model);
    showCurrent();
}

int FlexGrid::rowsShown() const
{
    return m_look->rowCount();
}

int FlexGrid::colsShown() const
{
    return m_look->columnCount();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= colsShown() || col == m_col)
        return;
    m_col = col;
    showCurrent();
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= rowsShown() || row == m_row)
        return;
    m_row = row;
    showCurrent();
}

QString FlexGrid::text() const
{
    return week().text(m_col, m_row);
}

void FlexGrid::applyChanges(const QList<CellEdit> &edits, ChangeKind kind)
{
    if (m_week)
        m_week->apply(edits, kind);
    if (!edits.isEmpty()) {
        setCol(edits.last().col);
        setRow(edits.last().row);
    }
}

const Week &FlexGrid::week() const
{
    static const Week none;
    return m_week ? m_week->week() : none;
}

void FlexGrid::setWeek(const Week &week, ChangeKind kind)
{
    applyChanges(WeekModel::editsOf(week), kind);
}

void FlexGrid::setCellAlignment(Alignment code)
{
    if (code < LeftTop || code > General)
        return;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (code != General) {
        static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        alignment = horizontal[code / 3] | vertical[code % 3];
    }
    m_look->setLook(m_col, m_row, Qt::TextAlignmentRole, int(alignment));
}

void FlexGrid::setCellLook(int col, int row, int role, const QVariant &value)
{
    m_look->setLook(col, row, role, value);
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < colsShown())
        setColumnWidth(col, Twips::toPixels(twips));
}

void FlexGrid::fitRowsToHeight()
{
    const int inner = height() - 2 * frameWidth();
    const int each = qMax(1, inner / qMax(1, rowsShown()));
    for (int r = 0; r < rowsShown(); ++r)
        setRowHeight(r, each);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a double-click on a cell counts, and it names the cell under the pointer.
    const QModelIndex index = indexAt(event->position().toPoint());
    event->accept();
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    setCurrentIndex(index);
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
    QTableView::keyPressEvent(event);
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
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
    QTableView::reset();
    showCurrent();
}

void FlexGrid::showCurrent()
{
    const QModelIndex index = model()->index(m_row, m_col);
    if (!index.isValid() || !selectionModel())
        return;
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
    if (in.status() != QDataStream::Ok || token != m_dragToken || col >= colsShown() ||
        row >= rowsShown() || isFixedCell(col, row))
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
