#pragma once

#include <QString>

// The formats the week can be exported to, named by the file name's extension.
class ExportFormat {
public:
    enum Kind { None, Pdf, Png, Ics, Html, Csv, Xlsx };

    // ".pdf", ".png", ".ics", ".html", ".csv", ".xlsx" in any case; any other name gives None.
    static Kind fromFileName(const QString &fileName);
};
