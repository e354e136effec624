#pragma once

#include "colours/SubjectPalette.h"
#include "shared/Outcome.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
struct NamedWeek;

// The group's weeks in one drawing as a PDF, as a picture and on a printer's page, each lesson in
// its subject's colour from `colours`.
class WeekExport {
public:
    static constexpr int imageDpi = 200;

    // A4 landscape with margins: the page of the PDF and the picture, and a printer's default.
    static QPageLayout pageLayout();

    // One page, the title also in the document's metadata, text as text with its fonts.
    static QByteArray pdf(const QList<NamedWeek> &weeks, const QString &title,
                          const SubjectPalette::Assignment &colours);
    // The whole page at imageDpi, margins white.
    static QImage image(const QList<NamedWeek> &weeks, const QString &title,
                        const SubjectPalette::Assignment &colours);

    // Written as every export is (ExportFile), never over a group file of `folder`.
    static Outcome savePdf(const QString &path, const QList<NamedWeek> &weeks, const QString &title,
                           const SubjectPalette::Assignment &colours, const QString &folder);
    static Outcome savePng(const QString &path, const QList<NamedWeek> &weeks, const QString &title,
                           const SubjectPalette::Assignment &colours, const QString &folder);

    // Draws the weeks on the device's current page, within its margins.
    static void paint(QPagedPaintDevice &device, const QList<NamedWeek> &weeks,
                      const QString &title, const SubjectPalette::Assignment &colours);
};
