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

QStringList HeadingLabel::shortenedLines() const
{
    const QRect room = contentsRect();
    const QFontMetrics metrics(font());
    const QString whole = text();
    const QRect needed = metrics.boundingRect(room, int(alignment()) | Qt::TextWordWrap, whole);
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};

    const QRegularExpressionMatch match = slotPart().match(whole);
    const qsizetype split = match.hasMatch() ? match.capturedStart() : whole.size();
    const QString day = whole.left(split);
    const QString slot = whole.mid(split);
    const int slotWidth = metrics.horizontalAdvance(slot);
    if (slotWidth <= room.width())
        return {metrics.elidedText(day, Qt::ElideMiddle, room.width() - slotWidth) + slot};
    // Not even the slot fits on one line: the day goes on the first line, the slot on the
    // next, each shortened to the width.
    return {metrics.elidedText(day, Qt::ElideMiddle, room.width()),
            metrics.elidedText(slot.trimmed(), Qt::ElideLeft, room.width())};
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
    const QStringList lines = shortenedLines();
    if (lines.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QRect line = contentsRect();
    line.setHeight(fontMetrics().height());
    const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
    for (const QString &text : lines) {
        painter.drawText(line, int(across | Qt::AlignTop), text);
        line.translate(0, fontMetrics().lineSpacing());
    }
}
