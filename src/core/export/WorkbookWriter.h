#pragma once

#include "colours/Rgb.h"
#include "colours/SubjectPalette.h"
#include "shared/Outcome.h"
#include "shared/Result.h"
#include "timetable/NamedWeek.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The timetable as an Excel workbook (.xlsx), one sheet per week: the grid as on paper (a
// lesson's text its title, ShownText), with the subject colours as fills, a lesson over several
// slots as one merged cell, columns as wide as their content, text wrapped in its cell, every
// text a text (a cell "=1+1" is no formula), and each sheet set to print on one A4 landscape
// page with the title in its header.
class WorkbookWriter {
public:
    // A week and its sheet's tab (made fit for a tab where it is not).
    using Sheet = NamedWeek;

    // A lesson's fill, chosen from its subject cell for both its cells; none leaves them plain.
    using SubjectColour = std::function<std::optional<Rgb>(const QString &subjectCell)>;
    // The group's colours, as on screen and on paper.
    static SubjectColour coloursOf(const SubjectPalette::Assignment &colours);

    struct Options {
        // Empty: the palette of each sheet's own week, as on screen.
        SubjectColour colourOf;
        // Where the workbook is put together before it is read back; empty: the system's
        // temporary folder.
        QString scratchFolder;
    };

    // A cell holds at most this many characters in a workbook; a longer text is cut, with "…".
    static constexpr int maxCellChars = 32767;

    // The workbook, or why there is none, a Russian sentence.
    static Result<QByteArray> write(const QList<Sheet> &sheets, const QString &title,
                                    const Options &options = {});
    // The workbook through the program's one file writer, never over a group file of `folder`
    // (without one, the file belongs to no group, as ExportFile takes it).
    static Outcome save(const QString &path, const QList<Sheet> &sheets, const QString &title,
                        const Options &options = {}, const QString &folder = QString());

    // A sheet's tab as the workbook allows it: at most 31 characters, none of []:*?/\, no
    // apostrophe at either end, never empty.
    static QString sheetName(const QString &name, int index);
};
