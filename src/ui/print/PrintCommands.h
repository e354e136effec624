#pragma once

#include "colours/SubjectPalette.h"

#include <QList>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;
class Week;
struct NamedWeek;

// What the timetable window's print and export items do, each given the week as it stands, its
// subjects' colours and the working folder at the moment of the call. Failures reach the user
// in a box.
class PrintCommands {
public:
    using WeekSource = std::function<Week()>;
    using FolderSource = std::function<QString()>;
    using ColourSource = std::function<SubjectPalette::Assignment()>;
    // The weeks a drawing or a table shows; without one, the week alone.
    using WeeksSource = std::function<QList<NamedWeek>()>;

    PrintCommands(WeekSource week, ColourSource colours, FolderSource folder, QWidget *parent);

    // Both weeks of a group of two, say.
    void setWeeks(WeeksSource weeks) { m_weeks = std::move(weeks); }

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

    QList<NamedWeek> weeks() const;

    WeekSource m_week;
    WeeksSource m_weeks;
    ColourSource m_colours;
    FolderSource m_folder;
    QWidget *m_parent;
};
