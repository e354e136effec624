/*
 * Keeps its own current cell in m_row and m_col and holds it equal to the view's current index in
 * both directions. The setters change the members and showCurrent passes them to the selection
 * model; a move by the user arrives through currentChanged, which writes them back. Reading,
 * writing and aligning act on that cell, so a caller sets the column and row first. Double-clicks
 * and the Enter and F2 keys end in one signal, dblClick.
 */
#include "timetable/FlexGrid.h"

#include "shared/Twips.h"
#include "timetable/GridCellDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

FlexGrid::FlexGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget *parent)
    : QTableWidget(parent)
    , m_fixedRows(fixedRows)
    , m_fixedCols(fixedCols)
    , m_col(fixedCols)
    , m_row(fixedRows)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this, the style's own minimum could widen narrow columns and raise low rows.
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
    // Tab moves on to the next control of the window instead of the next cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new GridCellDelegate(this));

    // Every cell owns one item for the whole run: texts change, items are never replaced,
    // so an alignment once set stays.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setData(GridCellDelegate::FixedRole, isFixedCell(r, c));
            setItem(r, c, item);
        }
    }
    showCurrent();
}

// A column outside the grid is ignored without a sign, so a following setText would write into the
// cell that was current before. The row is kept.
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

void FlexGrid::setText(const QString &text)
{
    if (QTableWidgetItem *item = currentItem())
        item->setText(text);
}

void FlexGrid::setCellAlignment(int code)
{
    QTableWidgetItem *item = currentItem();
    if (!item || code < 0 || code > 9)
        return;
    // Code 9 has to be taken out before the tables: 9 / 3 is 3, one past their last index.
    if (code == 9) {
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The quotient picks the column of the alignment and the remainder its height: code 7 gives 7
    // / 3 = 2, right, and 7 % 3 = 1, centred vertically.
    item->setTextAlignment(horizontal[code / 3] | vertical[code % 3]);
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < columnCount())
        setColumnWidth(col, Twips::toPixels(twips));
}

// The division rounds down, so the rows do not outgrow the height while each has at least a pixel:
// 159 pixels for 8 rows give 19 each and leave 7 unused. It works from the present height, so it
// must run again after the grid is resized.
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
    // This runs currentChanged before the signal goes out, so a listener already reads the clicked
    // cell from col() and row().
    setCurrentCell(index.row(), index.column());
    emit dblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // The Enter key of the number pad carries KeypadModifier. With Ctrl, Shift or Alt held,
        // the key goes to the base class.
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

// An invalid index, meaning no current cell, leaves m_row and m_col at the last cell.
void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    // The user moved the current cell (a click, the arrow keys): follow it.
    if (current.isValid()) {
        m_row = current.row();
        m_col = current.column();
    }
}

// Hides the QTableWidget function of the same name and goes by m_row and m_col instead of the
// view's index.
QTableWidgetItem *FlexGrid::currentItem() const
{
    return item(m_row, m_col);
}

void FlexGrid::showCurrent()
{
    const QModelIndex index = model()->index(m_row, m_col);
    // Setting the index calls currentChanged, which stores the same row and column again, so the
    // round ends there.
    if (currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
