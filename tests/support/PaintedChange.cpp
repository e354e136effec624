#include "support/PaintedChange.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QRegion PaintedChange::of(QWidget *widget, const std::function<void()> &change)
{
    const QImage before = picture(widget);
    change();
    const QImage after = picture(widget);
    if (after.size() != before.size())
        return QRegion(widget->rect());

    const qreal ratio = after.devicePixelRatio();
    QRegion changed;
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < after.width();) {
            if (a[x] == b[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < after.width() && a[x] != b[x])
                ++x;
            changed += QRect(int(start / ratio), int(y / ratio), qMax(1, int((x - start) / ratio)),
                             qMax(1, int(1 / ratio)));
        }
    }
    return changed;
}
