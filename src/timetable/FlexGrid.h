#pragma once

#include <QTableWidget>

// A fixed-shape grid addressed through its current cell: set col and row, then read or write
// the text or the alignment of that cell. The first rows and columns are fixed cells, drawn
// like headers. Nobody types into a cell; cell texts change only through setText.
class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    FlexGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget *parent = nullptr);

    int col() const { return m_col; }
    int row() const { return m_row; }
    void setCol(int col);
    void setRow(int row);

    QString text() const;
    void setText(const QString &text);

    // Alignment codes: 0..8 are left/centre/right by top/centre/bottom, column-wise
    // (4 centres both ways); 9 is the general alignment (left, centred vertically).
    void setCellAlignment(int code);
    void setColWidth(int col, int twips);

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    bool isFixedCell(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Row heights that make all rows fit into the grid's height without a scroll bar.
    void fitRowsToHeight();

signals:
    // A double-click on a cell, which is the current cell by then; Enter and F2 too.
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    QTableWidgetItem *currentItem() const;
    void showCurrent();

    int m_fixedRows;
    int m_fixedCols;
    int m_col;
    int m_row;
};
