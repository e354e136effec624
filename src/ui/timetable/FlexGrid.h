#pragma once

#include "timetable/CellChanges.h"
#include "timetable/CellEdit.h"
#include "timetable/ChangeKind.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QTableWidget>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class QMimeData;
class Week;

// A fixed-shape grid addressed through its current cell: set col and row, then read or write
// the text or the alignment of that cell. The first rows and columns are fixed cells, drawn
// like headers. Nobody types into a cell: every change of cell texts goes through
// applyChanges, which reports it with one cellsChanged. A cell that is not fixed can be dragged
// onto another such cell of the same grid; the grid only reports the drop. The grid always has
// a current cell, so that assistive technology asking for it always finds one.
class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    FlexGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget *parent = nullptr);

    int col() const { return m_col; }
    int row() const { return m_row; }
    void setCol(int col);
    void setRow(int row);

    // Text of the current cell.
    QString text() const;

    // Writes the texts of one change, in order, and then reports the cells whose text it
    // replaced with one cellsChanged (none when no text differs). The cell of the last edit
    // becomes the current cell, as if each had been written through it.
    void applyChanges(const QList<CellEdit> &edits, ChangeKind kind);

    // The 7 x 16 timetable grid's texts as a value, and all of them set at once (in file
    // order, so the last cell becomes the current cell). With ChangeKind::Load it also emits
    // loaded, even when no text changed.
    Week week() const;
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

    // Row heights that make all rows fit into the grid's height without a scroll bar.
    void fitRowsToHeight();

    // What assistive technology reads for a cell (Qt::AccessibleTextRole and
    // Qt::AccessibleDescriptionRole), asked for each time it reads them; (col, -1) is a column's
    // hidden header and (-1, row) a row's. Without it, a cell reads as its text.
    using Speech = std::function<QVariant(int col, int row, int role)>;
    void setSpeech(Speech speech) { m_speech = std::move(speech); }
    QVariant spokenData(int col, int row, int role) const;

    // What a drag of the cell carries; only this grid takes it back.
    static const QString cellMimeType;
    QMimeData *cellDragData(int col, int row) const;

signals:
    // A double-click on a cell, which is the current cell by then; Enter and F2 too.
    void dblClick();
    // Every change of cell texts, one per applyChanges that replaced any.
    void cellsChanged(const CellChanges &changes);
    // A week was loaded into the grid, after its cellsChanged if any: what came before it is
    // another timetable, even if its texts were the same.
    void loaded();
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
    QTableWidgetItem *currentItem() const;
    void showCurrent();
    bool isFixedCell(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }
    // The cell a drag of this grid carries, if it does.
    std::optional<QPoint> draggedCell(const QMimeData *data) const;
    // The cell under a drop, if one may be dropped there.
    std::optional<QPoint> dropTarget(const QDropEvent *event) const;

    int m_fixedRows;
    int m_fixedCols;
    int m_col;
    int m_row;
    QByteArray m_dragToken; // tells this grid's drags from another window's
    Speech m_speech;
};
