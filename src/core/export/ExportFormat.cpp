#include "export/ExportFormat.h"

#include <QFileInfo>

ExportFormat::Kind ExportFormat::fromFileName(const QString &fileName)
{
    // Only the name's last part counts: a folder called "week.ics" names no format.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return None;
    const QString extension = name.mid(dot + 1).toLower();
    if (extension == QLatin1String("pdf"))
        return Pdf;
    if (extension == QLatin1String("png"))
        return Png;
    if (extension == QLatin1String("ics"))
        return Ics;
    if (extension == QLatin1String("html"))
        return Html;
    if (extension == QLatin1String("csv"))
        return Csv;
    if (extension == QLatin1String("xlsx"))
        return Xlsx;
    return None;
}
