#include "print/WeekExport.h"

#include "export/ExportFile.h"
#include "print/WeekDrawing.h"
#include "shared/FileReason.h"
#include "timetable/NamedWeek.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr qreal marginMm = 10;
constexpr qreal mmPerInch = 25.4;

} // namespace

QPageLayout WeekExport::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

void WeekExport::paint(QPagedPaintDevice &device, const QList<NamedWeek> &weeks,
                       const QString &title, const SubjectPalette::Assignment &colours)
{
    QPainter painter(&device);
    // The painter starts at the top left of the printable area.
    WeekDrawing(weeks, title, colours)
        .paint(painter, QRectF(0, 0, device.width(), device.height()));
}

QByteArray WeekExport::pdf(const QList<NamedWeek> &weeks, const QString &title,
                           const SubjectPalette::Assignment &colours)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayout());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Зорвел"));
        paint(writer, weeks, title, colours);
    }
    return bytes;
}

QImage WeekExport::image(const QList<NamedWeek> &weeks, const QString &title,
                         const SubjectPalette::Assignment &colours)
{
    const QPageLayout page = pageLayout();
    // From millimetres: Qt's pixel sizes start from A4 rounded to whole points.
    const QSizeF mm = page.fullRect(QPageLayout::Millimeter).size();
    const QSize pixels(qRound(mm.width() / mmPerInch * imageDpi),
                       qRound(mm.height() / mmPerInch * imageDpi));
    QImage image(pixels, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(imageDpi / mmPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF paper = page.paintRect(QPageLayout::Millimeter);
    const qreal scale = imageDpi / mmPerInch;
    WeekDrawing(weeks, title, colours)
        .paint(painter, QRectF(paper.topLeft() * scale, paper.size() * scale));
    return image;
}

Outcome WeekExport::savePdf(const QString &path, const QList<NamedWeek> &weeks,
                            const QString &title, const SubjectPalette::Assignment &colours,
                            const QString &folder)
{
    return ExportFile::write(path, pdf(weeks, title, colours), folder);
}

Outcome WeekExport::savePng(const QString &path, const QList<NamedWeek> &weeks,
                            const QString &title, const SubjectPalette::Assignment &colours,
                            const QString &folder)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image(weeks, title, colours).save(&buffer, "PNG"))
        return Outcome::failure(
            QStringLiteral("Не удалось составить изображение для %1.").arg(FileReason::path(path)));
    return ExportFile::write(path, bytes, folder);
}
