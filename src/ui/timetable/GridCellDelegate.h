#pragma once

#include "timetable/GridLook.h"

#include <QStyledItemDelegate>

// Draws the grid's cells: fixed cells like header sections, and at most a bounded part of a
// cell's text, so that a cell holding megabytes paints as fast as any other. A cell whose text
// does not fit its column shows the text as a tool tip, bounded as well. The current cell is
// framed rather than filled, so that a cell's own background (Qt::BackgroundRole) and text
// colour (Qt::ForegroundRole) stay visible under it; a fixed cell with TodayRole set gets the
// today mark's background. A cell with ClashRole set (the room check's words) gets a red frame
// inside the current cell's, and those words as its tooltip. A cell with OtherWeekRole (the other
// week's lesson, as a text) has the text in its tool tip, and with OtherWeekCornerRole a triangle
// in its top right corner.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum {
        FixedRole = GridLook::FixedRole,
        TodayRole,
        ClashRole,
        OtherWeekRole,
        OtherWeekCornerRole
    };
    static constexpr int frameWidth = 2;   // of the current cell's frame
    static constexpr int shownChars = 256; // enough for any cell on any screen
    static constexpr int toolTipChars = 1000;

    explicit GridCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The background of a fixed cell marked with TodayRole, and its text: a warm orange that no
    // subject's tint comes near, with the dark text of the tints, in every theme.
    static QColor todayBackground();
    static QColor todayText();
    // The room check's frame: a red that reads on every subject's tint.
    static QColor clashFrame();

    // What the cell's tooltip says, as rich text: the room check's words, the other week's
    // lesson, then its text when it does not fit; empty when there is nothing to say.
    static QString toolTipOf(const QModelIndex &index, const QStyleOptionViewItem &option);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    static void drawFrame(QPainter *painter, const QRect &rect, const QColor &colour, int width);
    static void paintOtherWeekMark(QPainter *painter, const QRect &cell);
    void paintEditable(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const;
};
