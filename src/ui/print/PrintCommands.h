#pragma once

#include "colours/SubjectPalette.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;
class Week;

// What the timetable window's print and export items do, each given the week as it stands, its
// subjects' colours and the working folder at the moment of the call. Failures reach the user
// in a box.
class PrintCommands {
public:
    using WeekSource = std::function<Week()>;
    using FolderSource = std::function<QString()>;
    using ColourSource = std::function<SubjectPalette::Assignment()>;

    PrintCommands(WeekSource week, ColourSource colours, FolderSource folder, QWidget *parent);

    // The print dialog, then the printer; with no printer installed, a box saying so.
    void print();
    void preview();
    // A save dialog in the working folder, then the file; true when a file was written.
    bool savePdf();
    bool saveImage();

    // The title line and the PDF's title: the working folder's name.
    QString title() const;
    static QString titleOf(const QString &folder);

    static QString noPrinterText(); // "Принтер не найден. Сохраните расписание как PDF."

private:
    enum class Format { Pdf, Png };
    bool save(Format format);
    void preparePrinter(QPrinter &printer) const;

    WeekSource m_week;
    ColourSource m_colours;
    FolderSource m_folder;
    QWidget *m_parent;
};
