#include "timetable/GridCellDelegate.h"

#include "colours/RgbColour.h"
#include "colours/SubjectPalette.h"
#include "shared/ShortText.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

GridCellDelegate::GridCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShortText::of(option->text, shownChars, ShortText::Lines::AsBlanks);
}

QColor GridCellDelegate::todayBackground()
{
    // The subjects' light tints cover the blues, greens, pinks and beiges; a tint of the
    // highlight blue was taken for a subject's.
    return toColor(Rgb{0xff8a50});
}

QColor GridCellDelegate::todayText()
{
    return toColor(SubjectPalette::textColour());
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (!index.data(FixedRole).toBool()) {
        paintEditable(painter, option, index);
        return;
    }
    // A fixed cell: the colour of a header section, never drawn as selected.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    const bool today = index.data(TodayRole).toBool();
    painter->fillRect(opt.rect, today ? QBrush(todayBackground()) : opt.palette.button());
    painter->setPen(opt.palette.color(QPalette::Light));
    painter->drawLine(opt.rect.topLeft(), opt.rect.topRight());
    painter->drawLine(opt.rect.topLeft(), opt.rect.bottomLeft());
    painter->setPen(today ? todayText() : opt.palette.color(QPalette::ButtonText));
    painter->setFont(opt.font);
    const QRect textRect = opt.rect.adjusted(2, 0, -2, 0);
    painter->drawText(textRect, int(opt.displayAlignment),
                      opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

void GridCellDelegate::paintEditable(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // Drawn as if not current, with its own background and text colour, and then framed.
    QStyleOptionViewItem opt = option;
    const bool current = opt.state.testFlag(QStyle::State_Selected);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // The view has filled the current cell with the highlight already; an untinted cell
    // takes the plain background back.
    if (current)
        painter->fillRect(opt.rect, opt.palette.base());
    QStyledItemDelegate::paint(painter, opt, index);
    const bool clash = !index.data(ClashRole).toString().isEmpty();
    if (clash)
        drawFrame(painter, opt.rect.adjusted(1, 1, -1, -1), clashFrame(), frameWidth);
    if (index.data(OtherWeekCornerRole).toBool())
        paintOtherWeekMark(painter, opt.rect);
    if (!current)
        return;
    const QPalette::ColorGroup group =
        !opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : opt.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                   : QPalette::Inactive;
    // A clashing cell's own frame stays visible inside the current cell's.
    drawFrame(painter, opt.rect, opt.palette.color(group, QPalette::Highlight),
              clash ? 1 : frameWidth);
}

bool GridCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = toolTipOf(index, option);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

QString GridCellDelegate::toolTipOf(const QModelIndex &index, const QStyleOptionViewItem &option)
{
    QString html;
    // The room check's words first, one clash a line, each short enough to keep to its line.
    for (const QString &line : index.data(ClashRole).toString().split(u'\n', Qt::SkipEmptyParts)) {
        html += QStringLiteral("<p style=\"white-space:nowrap\">") + line.toHtmlEscaped() +
                QStringLiteral("</p>");
    }
    const QString otherWeek = index.data(OtherWeekRole).toString();
    if (!otherWeek.isEmpty())
        html += QStringLiteral("<p>") +
                ShortText::of(otherWeek, toolTipChars, ShortText::Lines::AsBlanks).toHtmlEscaped() +
                QStringLiteral("</p>");
    const QString full = index.data(Qt::DisplayRole).toString();
    const QString shown = ShortText::of(full, toolTipChars, ShortText::Lines::AsBlanks);
    const int room = option.rect.width() - 6;
    // As rich text, so that a long text wraps instead of running off the screen.
    if (full.size() > shownChars || option.fontMetrics.horizontalAdvance(shown) > room)
        html += QStringLiteral("<p>") + shown.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

void GridCellDelegate::drawFrame(QPainter *painter, const QRect &r, const QColor &colour, int width)
{
    const int w = qMin(width, qMin(r.width(), r.height()) / 2);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    painter->fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
}

void GridCellDelegate::paintOtherWeekMark(QPainter *painter, const QRect &cell)
{
    // A small dark triangle in the top right corner: a shape, so no subject's tint is mistaken
    // for it, and dark enough to stand out on every tint.
    const int side = qMax(4, qMin(cell.width(), cell.height()) / 3);
    const QPoint corner = cell.topRight();
    const QPoint points[] = {corner, corner - QPoint(side, 0), corner + QPoint(0, side)};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x40, 0x40, 0x40));
    painter->drawPolygon(points, 3);
    painter->restore();
}

QColor GridCellDelegate::clashFrame()
{
    return QColor(0xd0, 0x10, 0x10);
}
