#include "entry/HeadingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>

namespace {

// The slot that the timetable window puts after the day: blanks, a number, " пара".
const QRegularExpression &slotPart()
{
    static const QRegularExpression pattern(QStringLiteral("\\s*-?\\d+ пара$"));
    return pattern;
}

} // namespace

HeadingLabel::HeadingLabel(QWidget *parent)
    : QLabel(parent)
{
}

// The flags the heading is drawn with, whole or shortened.
int HeadingLabel::drawFlags() const
{
    return int(alignment()) | Qt::TextWordWrap;
}

bool HeadingLabel::fits(const QString &text) const
{
    const QRect room = contentsRect();
    const QRect needed = fontMetrics().boundingRect(room, drawFlags(), text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QString HeadingLabel::shortenedText() const
{
    const QString whole = text();
    if (fits(whole))
        return {};

    const QRegularExpressionMatch match = slotPart().match(whole);
    const qsizetype split = match.hasMatch() ? match.capturedStart() : whole.size();
    const QString day = whole.left(split);
    const QString slot = whole.mid(split);
    // The day's part is shortened a step at a time until it and the slot fit the lines there
    // are; a long word that cannot wrap ends up on a line of its own or shortened to one.
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width();
    const int lines = qMax(1, contentsRect().height() / metrics.lineSpacing());
    for (int room = lines * width; room > 0; room -= metrics.averageCharWidth()) {
        const QString shown = metrics.elidedText(day, Qt::ElideMiddle, room) + slot;
        if (fits(shown))
            return shown;
    }
    return metrics.elidedText(slot.trimmed(), Qt::ElideLeft, width);
}

bool HeadingLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !text().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void HeadingLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = shortenedText();
    if (shown.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), drawFlags(), shown);
}
