#pragma once

#include <QString>

// The formats the week can be exported to, named by the file name's extension.
class ExportFormat {
public:
    enum Kind { None, Pdf, Png, Ics, Html, Csv };

    // ".pdf", ".png", ".ics", ".html", ".csv" in any case; any other name gives None.
    static Kind fromFileName(const QString &fileName);
};
