/*
 * Draws the grid's cells and their tool tips from shortened, single-line copies of the texts; the
 * model keeps the full text. Ordinary cells go through the standard painting, which picks up the
 * short text from initStyleOption. Cells marked with FixedRole are painted by hand from the same
 * option.
 */
#include "timetable/GridCellDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

GridCellDelegate::GridCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// A cut text is one character longer than the limit because of the ellipsis: "abcdefg" with limit
// 5 becomes "abcde…". Line breaks and tabs are replaced one for one, so "\r\n" leaves two spaces.
QString GridCellDelegate::shownText(const QString &text, int limit)
{
    QString shown = text.size() > limit ? text.left(limit) + QChar(0x2026) : text;
    for (QChar &ch : shown) {
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t'))
            ch = QLatin1Char(' ');
    }
    return shown;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = shownText(option->text, shownChars);
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (!index.data(FixedRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A fixed cell: the colour of a header section, never drawn as selected.
    QStyleOptionViewItem opt = option;
    // The option passed in does not yet hold the cell's text, font and alignment; this fills them
    // in.
    initStyleOption(&opt, index);
    painter->save();
    painter->fillRect(opt.rect, opt.palette.button());
    painter->setPen(opt.palette.color(QPalette::Light));
    painter->drawLine(opt.rect.topLeft(), opt.rect.topRight());
    painter->drawLine(opt.rect.topLeft(), opt.rect.bottomLeft());
    painter->setPen(opt.palette.color(QPalette::ButtonText));
    painter->setFont(opt.font);
    const QRect textRect = opt.rect.adjusted(2, 0, -2, 0);
    painter->drawText(textRect, int(opt.displayAlignment),
                      opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

bool GridCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString full = index.data(Qt::DisplayRole).toString();
    const QString shown = shownText(full, toolTipChars);
    const int room = option.rect.width() - 6;
    // The tip appears when the cell cannot show everything: the text is over the cell's character
    // limit, or it is wider than the cell less 6 pixels, such as 94 in a cell of 100. Escaping
    // keeps a "<" in the text from being read as markup.
    if (full.size() > shownChars || option.fontMetrics.horizontalAdvance(shown) > room) {
        // As rich text, so that a long text wraps instead of running off the screen.
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("<p>") + shown.toHtmlEscaped() + QStringLiteral("</p>"),
                           view, option.rect);
    } else {
        // Removes a tip left over from a neighbouring cell.
        QToolTip::hideText();
    }
    return true;
}
