#pragma once

#include "timetable/CellChanges.h"
#include "timetable/CellEdit.h"
#include "timetable/ChangeKind.h"
#include "timetable/WeekModel.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTableView>
#include <optional>

class GridLook;
class QMimeData;

// A fixed-shape grid that shows a week's model, addressed through its current cell: set col
// and row, then read or write the text or the alignment of that cell. The first rows and
// columns are fixed cells, drawn like headers. The texts live in the model alone; the grid
// keeps only how each cell looks. Nobody types into a cell: every change of cell texts goes
// through the model, which reports it. A cell that is not fixed can be dragged onto another
// such cell of the same grid; the grid only reports the drop. The grid always has a current
// cell, so that assistive technology asking for it always finds one.
class FlexGrid : public QTableView {
    Q_OBJECT

public:
    FlexGrid(int fixedRows, int fixedCols, QWidget *parent = nullptr);
    ~FlexGrid() override;

    // The week shown; it outlives the grid, or the grid is given another first.
    void setWeekModel(WeekModel *model);
    WeekModel *weekModel() const { return m_week; }

    int col() const { return m_col; }
    int row() const { return m_row; }
    void setCol(int col);
    void setRow(int row);

    // Text of the current cell.
    QString text() const;

    // Writes the texts of one change into the model, in order; the model reports the cells
    // whose text it replaced. The cell of the last edit becomes the current cell, as if each
    // had been written through it.
    void applyChanges(const QList<CellEdit> &edits, ChangeKind kind);

    // The week shown, and all of its texts set at once (in file order, so the last cell
    // becomes the current cell).
    const Week &week() const;
    void setWeek(const Week &week, ChangeKind kind);

    // Alignment codes, column-wise: left, centre, right by top, centre, bottom; then the
    // general alignment (left, centred vertically).
    enum Alignment {
        LeftTop = 0,
        LeftCentre,
        LeftBottom,
        CentreTop,
        Centred, // both ways: every timetable cell
        CentreBottom,
        RightTop,
        RightCentre,
        RightBottom,
        General,
    };
    void setCellAlignment(Alignment code);
    void setColWidth(int col, int twips);

    // One role of a cell's look (Qt::BackgroundRole, say), kept by the grid beside the texts;
    // an invalid value takes it away.
    void setCellLook(int col, int row, int role, const QVariant &value);

    // Row heights that make all rows fit into the grid's height without a scroll bar.
    void fitRowsToHeight();

    // What a drag of the cell carries; only this grid takes it back.
    static const QString cellMimeType;
    QMimeData *cellDragData(int col, int row) const;

signals:
    // A double-click on a cell, which is the current cell by then; Enter and F2 too.
    void dblClick();
    // A cell of this grid dropped onto another: moved, or with Ctrl held copied
    // (Qt::CopyAction). Neither cell is fixed and they differ.
    void cellDropped(int fromCol, int fromRow, int toCol, int toRow, Qt::DropAction action);

public slots:
    void reset() override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int rowsShown() const;
    int colsShown() const;
    void showCurrent();
    bool isFixedCell(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }
    // The cell a drag of this grid carries, if it does.
    std::optional<QPoint> draggedCell(const QMimeData *data) const;
    // The cell under a drop, if one may be dropped there.
    std::optional<QPoint> dropTarget(const QDropEvent *event) const;

    int m_fixedRows;
    int m_fixedCols;
    GridLook *m_look;
    QPointer<WeekModel> m_week;
    int m_col;
    int m_row;
    QByteArray m_dragToken; // tells this grid's drags from another window's
};
