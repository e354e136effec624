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
    if (index.data(OtherWeekCornerRole).toBool())
        paintOtherWeekMark(painter, opt.rect);
    if (!current)
        return;
    const QPalette::ColorGroup group =
        !opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : opt.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                   : QPalette::Inactive;
    const QColor frame = opt.palette.color(group, QPalette::Highlight);
    const QRect r = opt.rect;
    const int w = qMin(frameWidth, qMin(r.width(), r.height()) / 2);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), w), frame);
    painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), frame);
    painter->fillRect(QRect(r.left(), r.top(), w, r.height()), frame);
    painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), frame);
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

bool GridCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString full = index.data(Qt::DisplayRole).toString();
    const QString shown = ShortText::of(full, toolTipChars, ShortText::Lines::AsBlanks);
    const QString otherWeek = index.data(OtherWeekRole).toString();
    const int room = option.rect.width() - 6;
    const bool cut = full.size() > shownChars || option.fontMetrics.horizontalAdvance(shown) > room;
    if (cut || !otherWeek.isEmpty()) {
        // As rich text, so that a long text wraps instead of running off the screen.
        QString tip;
        if (cut)
            tip += QStringLiteral("<p>") + shown.toHtmlEscaped() + QStringLiteral("</p>");
        if (!otherWeek.isEmpty())
            tip +=
                QStringLiteral("<p>") +
                ShortText::of(otherWeek, toolTipChars, ShortText::Lines::AsBlanks).toHtmlEscaped() +
                QStringLiteral("</p>");
        QToolTip::showText(event->globalPos(), tip, view, option.rect);
    } else {
        QToolTip::hideText();
    }
    return true;
}
