#include "export/WorkbookWriter.h"

#include "colours/SubjectPalette.h"
#include "export/ExportFile.h"
#include "export/LessonRuns.h"
#include "export/ShownText.h"
#include "shared/FileReason.h"
#include "shared/ShortText.h"
#include "shared/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

const char *const fontName = "Arial";
constexpr double fontPoints = 10;
constexpr Rgb headingFill{0xe8e8e8};
constexpr Rgb gridColour{0x606060};
// Column widths are counted in the default font's digits; a Cyrillic letter of the cells'
// font is a little wider than one.
constexpr double unitsPerChar = 1.15;
constexpr double paddingUnits = 1.5;
// A longer word wraps inside its cell rather than widen its column past this.
constexpr double widestColumnUnits = 50;
// About what an A4 landscape page holds at full size: the columns share it as on paper.
constexpr double pageUnits = 140;
constexpr double lineHeightPoints = 12.75;
constexpr double rowPaddingPoints = 4;
// A column of width w is w * digitPixels + columnPixels wide on screen, at 0.75 points a pixel.
constexpr double digitPixels = 7;
constexpr double columnPixels = 5;
constexpr double pointsPerPixel = 0.75;
// Height by width of an A4 landscape page within the margins below, a little less for the
// header.
constexpr double pageShape = 0.62;
constexpr double emptySlotShare = 0.4;   // of a slot's share, for a slot without lessons
constexpr double highestRowPoints = 409; // the most a workbook's row can be
constexpr int slotLeastLines = 2;        // a slot row is never flatter than two lines of text
constexpr int paperA4 = 9;
constexpr double marginInches = 0.4;
constexpr qsizetype headerChars = 255; // the header's limit, its codes included
constexpr qsizetype sheetNameChars = 31;

// The text's lines, each split into its words; of a text longer than a cell holds, what the
// cell keeps.
QList<QStringList> paragraphs(const QString &text)
{
    QList<QStringList> out;
    QString t = text.left(WorkbookWriter::maxCellChars);
    t.remove(u'\r');
    for (const QString &line : t.split(u'\n'))
        out.append(line.split(u' ', Qt::SkipEmptyParts));
    return out;
}

qsizetype longestWord(const QString &text)
{
    qsizetype longest = 0;
    for (const QStringList &words : paragraphs(text)) {
        for (const QString &word : words)
            longest = qMax(longest, word.size());
    }
    return longest;
}

qsizetype longestLine(const QString &text)
{
    qsizetype longest = 0;
    for (const QStringList &words : paragraphs(text))
        longest = qMax(longest, words.join(u' ').size());
    return longest;
}

bool slotHasLessons(const Week &week, int slot)
{
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        if (!week.lesson(day, slot).isEmpty())
            return true;
    }
    return false;
}

// How many lines the text takes in a column `chars` characters wide, broken between words.
int lineCount(const QString &text, double chars)
{
    if (text.trimmed().isEmpty())
        return 0;
    int lines = 0;
    for (const QStringList &words : paragraphs(text)) {
        ++lines;
        qsizetype used = 0;
        for (const QString &word : words) {
            const qsizetype need = used == 0 ? word.size() : used + 1 + word.size();
            if (used > 0 && need > chars) {
                ++lines;
                used = word.size();
            } else {
                used = need;
            }
            // A word wider than the column wraps inside itself.
            while (used > chars && chars >= 1) {
                ++lines;
                used -= qsizetype(chars);
            }
        }
    }
    return lines;
}

// A cell's text as the workbook can hold it.
QByteArray cellText(const QString &text)
{
    if (text.size() <= WorkbookWriter::maxCellChars)
        return text.toUtf8();
    // One place left for the "…".
    return ShortText::of(text, WorkbookWriter::maxCellChars - 1, ShortText::Lines::Keep).toUtf8();
}

// The title in the page header: centred, its ampersands doubled (a single one starts a code),
// shortened with "…" where the header's limit needs it.
QByteArray headerText(const QString &title)
{
    const QString centre = QStringLiteral("&C");
    const qsizetype room = headerChars - centre.size();
    QString flat = title;
    flat.remove(u'\r');
    flat.replace(u'\n', u' ');
    QString escaped = flat;
    escaped.replace(u'&', QStringLiteral("&&"));
    if (escaped.size() > room) {
        // As many of the title's characters as fit escaped, one place left for the "…".
        qsizetype kept = 0;
        qsizetype used = 0;
        for (; kept < flat.size(); ++kept) {
            const qsizetype piece = flat.at(kept) == u'&' ? 2 : 1;
            if (used + piece + 1 > room)
                break;
            used += piece;
        }
        escaped = ShortText::of(flat, kept, ShortText::Lines::Keep);
        escaped.replace(u'&', QStringLiteral("&&"));
    }
    return (centre + escaped).toUtf8();
}

lxw_color_t colourOf(Rgb rgb)
{
    // The library reads 0 as "no colour" and spells black otherwise.
    return rgb.value == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb.value);
}

// The cell formats of the workbook, each made once: a fill or none, and a firm line on the left
// (the start of a day) or on top (below the headings).
class Formats {
public:
    explicit Formats(lxw_workbook *workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format *get(std::optional<Rgb> fill, bool firmLeft, bool firmTop)
    {
        const quint64 key = (fill ? (quint64(1) << 32) | fill->value : 0) |
                            (firmLeft ? quint64(1) << 33 : 0) | (firmTop ? quint64(1) << 34 : 0);
        lxw_format *&format = m_formats[key];
        if (format)
            return format;
        format = workbook_add_format(m_workbook);
        format_set_font_name(format, fontName);
        format_set_font_size(format, fontPoints);
        format_set_font_color(format, colourOf(SubjectPalette::textColour()));
        format_set_text_wrap(format);
        format_set_align(format, LXW_ALIGN_CENTER);
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_border_color(format, colourOf(gridColour));
        if (firmLeft)
            format_set_left(format, LXW_BORDER_MEDIUM);
        if (firmTop)
            format_set_top(format, LXW_BORDER_MEDIUM);
        if (fill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, colourOf(*fill));
        }
        return format;
    }

private:
    lxw_workbook *m_workbook;
    QHash<quint64, lxw_format *> m_formats;
};

// Column widths as on paper: each at least its longest word; what an A4 page has beyond
// that to the subject columns of the days with lessons, by their longest text.
QList<double> columnWidths(const Week &week)
{
    QList<double> widths;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        qsizetype word = 1;
        for (int row = 0; row < TimetableLayout::rows; ++row)
            word = qMax(word, longestWord(ShownText::of(week, col, row)));
        widths.append(qMin(word * unitsPerChar + paddingUnits, widestColumnUnits));
    }
    double least = 0;
    for (const double w : widths)
        least += w;
    QList<double> weights;
    double total = 0;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        qsizetype longest = 0;
        if (!LessonRuns::ofDay(week, day).isEmpty()) {
            for (int row = 0; row < TimetableLayout::rows; ++row)
                longest =
                    qMax(longest, longestLine(ShownText::of(week, Week::subjectCol(day), row)));
        }
        weights.append(double(longest));
        total += double(longest);
    }
    if (total == 0) { // a blank form: room to write in every day
        weights.fill(1);
        total = weights.size();
    }
    const double extra = qMax(0.0, pageUnits - least);
    for (int day = Week::firstDay; day <= Week::lastDay; ++day)
        widths[Week::subjectCol(day)] += extra * weights.at(day - Week::firstDay) / total;
    return widths;
}

// Row heights for the wrapped texts: a run's lines are shared by the rows it covers.
QList<double> rowHeights(const Week &week, const QList<double> &widths)
{
    QList<int> lines(TimetableLayout::rows, 1);
    for (int row = TimetableLayout::firstSlot; row <= TimetableLayout::lastSlot; ++row)
        lines[row] = slotLeastLines;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const double chars = (widths.at(col) - paddingUnits) / unitsPerChar;
        const int day = Week::dayOfCol(col);
        const QList<LessonRuns::Run> runs =
            day > 0 ? LessonRuns::ofDay(week, day) : QList<LessonRuns::Run>();
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            int span = 1;
            for (const LessonRuns::Run &run : runs) {
                if (run.firstSlot == row)
                    span = run.slotCount();
            }
            const int need = lineCount(ShownText::of(week, col, row), chars);
            const int each = (need + span - 1) / span;
            for (int r = row; r < row + span; ++r)
                lines[r] = qMax(lines.at(r), each);
        }
    }
    QList<double> heights;
    double total = 0;
    for (const int n : lines) {
        heights.append(n * lineHeightPoints + rowPaddingPoints);
        total += heights.last();
    }
    // As on paper the grid fills its page: the slots grow to the page's shape, those without
    // lessons less.
    double width = 0;
    for (const double w : widths)
        width += (w * digitPixels + columnPixels) * pointsPerPixel;
    const double spare = width * pageShape - total;
    if (spare > 0) {
        QList<double> shares(TimetableLayout::rows, 0);
        double sum = 0;
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            shares[slot] = slotHasLessons(week, slot) ? 1 : emptySlotShare;
            sum += shares.at(slot);
        }
        for (int row = 0; row < TimetableLayout::rows; ++row)
            heights[row] += spare * shares.at(row) / sum;
    }
    for (double &h : heights)
        h = qMin(h, highestRowPoints);
    return heights;
}

// The first failure of a sheet's steps; later steps still run, but change nothing that matters.
class Steps {
public:
    void operator<<(lxw_error error)
    {
        if (m_error == LXW_NO_ERROR)
            m_error = error;
    }
    lxw_error error() const { return m_error; }

private:
    lxw_error m_error = LXW_NO_ERROR;
};

void writeSheet(lxw_worksheet *sheet, const Week &week, const QString &title,
                const WorkbookWriter::SubjectColour &colourOf, Formats &formats, Steps &steps)
{
    const QList<double> widths = columnWidths(week);
    const QList<double> heights = rowHeights(week, widths);
    for (int col = 0; col < TimetableLayout::cols; ++col)
        steps << worksheet_set_column(sheet, lxw_col_t(col), lxw_col_t(col), widths.at(col),
                                      nullptr);
    for (int row = 0; row < TimetableLayout::rows; ++row)
        steps << worksheet_set_row(sheet, lxw_row_t(row), heights.at(row), nullptr);

    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const int day = Week::dayOfCol(col);
        const QList<LessonRuns::Run> runs =
            day > 0 ? LessonRuns::ofDay(week, day) : QList<LessonRuns::Run>();
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            int span = 1;
            bool covered = false; // by a run's merged cell above
            for (const LessonRuns::Run &run : runs) {
                if (run.covers(row)) {
                    covered = run.firstSlot < row;
                    span = run.slotCount();
                }
            }
            if (covered)
                continue;
            std::optional<Rgb> fill;
            if (TimetableLayout::isFixed(col, row))
                fill = headingFill;
            else if (colourOf)
                fill = colourOf(week.lesson(day, row).subjectCell());
            const bool firmLeft = day > 0 && col == Week::subjectCol(day);
            lxw_format *format = formats.get(fill, firmLeft, row == TimetableLayout::firstSlot);
            const QByteArray text = cellText(ShownText::of(week, col, row));
            const auto r = lxw_row_t(row);
            const auto c = lxw_col_t(col);
            if (span > 1)
                steps << worksheet_merge_range(sheet, r, c, lxw_row_t(row + span - 1), c,
                                               text.constData(), format);
            else if (text.isEmpty())
                steps << worksheet_write_blank(sheet, r, c, format);
            else
                steps << worksheet_write_string(sheet, r, c, text.constData(), format);
        }
    }

    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, paperA4);
    worksheet_fit_to_pages(sheet, 1, 1);
    worksheet_set_margins(sheet, marginInches, marginInches, marginInches * 2, marginInches);
    worksheet_center_horizontally(sheet);
    steps << worksheet_set_header(sheet, headerText(title).constData());
    // On screen the headings and the times stay in view.
    worksheet_freeze_panes(sheet, TimetableLayout::fixedRows, TimetableLayout::fixedCols);
}

// Tab names made unique by a number, as a workbook needs them.
QStringList tabNames(const QList<WorkbookWriter::Sheet> &sheets)
{
    QStringList names;
    for (int i = 0; i < sheets.size(); ++i) {
        const QString base = WorkbookWriter::sheetName(sheets.at(i).name, i);
        QString name = base;
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(sheetNameChars - suffix.size()) + suffix;
        }
        names.append(name);
    }
    return names;
}

QString libraryReason(lxw_error error, int systemError)
{
    const QString library = QStringLiteral("ошибка библиотеки xlsxwriter: %1")
                                .arg(QString::fromUtf8(lxw_strerror(error)));
    return FileReason::systemReason(library, systemError,
                                    systemError != 0 ? qt_error_string(systemError) : QString());
}

// The workbook's bytes, or why there are none (a clause for a sentence).
Result<QByteArray> build(const QList<WorkbookWriter::Sheet> &sheets, const QString &title,
                         const WorkbookWriter::Options &options)
{
    using Built = Result<QByteArray>;
    if (sheets.isEmpty()) {
        return Built::failure(QStringLiteral("в ней нет ни одной недели"));
    }
    const QString folder =
        options.scratchFolder.isEmpty() ? QDir::tempPath() : options.scratchFolder;
    if (!QFileInfo(folder).isDir()) {
        return Built::failure(
            QStringLiteral("нет временной папки %1").arg(FileReason::path(folder)));
    }
    SystemError::clear();
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral("zorvel-xlsx-XXXXXX")));
    if (!scratch.isValid()) {
        return Built::failure(FileReason::systemReason(
            QStringLiteral("не удалось создать временную папку в %1").arg(FileReason::path(folder)),
            SystemError::last(), scratch.errorString()));
    }
    const QString path = scratch.filePath(QStringLiteral("week.xlsx"));
    QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options workbookOptions{};
    workbookOptions.tmpdir = tmpdir.data();
    lxw_workbook *workbook =
        workbook_new_opt(QFile::encodeName(path).constData(), &workbookOptions);
    if (!workbook) {
        return Built::failure(QStringLiteral("не хватило памяти"));
    }
    const QByteArray titleBytes = title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(titleBytes.constData());
    Steps steps;
    steps << workbook_set_properties(workbook, &properties);

    Formats formats(workbook);
    const QStringList names = tabNames(sheets);
    for (int i = 0; i < sheets.size() && steps.error() == LXW_NO_ERROR; ++i) {
        const WorkbookWriter::Sheet &sheet = sheets.at(i);
        lxw_worksheet *worksheet =
            workbook_add_worksheet(workbook, names.at(i).toUtf8().constData());
        if (!worksheet) {
            steps << LXW_ERROR_PARAMETER_VALIDATION;
            break;
        }
        WorkbookWriter::SubjectColour colourOf = options.colourOf;
        if (!colourOf)
            colourOf = WorkbookWriter::coloursOf(SubjectPalette::assign(sheet.week));
        writeSheet(worksheet, sheet.week, title, colourOf, formats, steps);
    }
    SystemError::clear();
    const lxw_error closed = workbook_close(workbook); // also frees it, whatever went before
    const int systemError = SystemError::last();
    if (steps.error() != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        const bool inClose = steps.error() == LXW_NO_ERROR;
        const QString why =
            libraryReason(inClose ? closed : steps.error(), inClose ? systemError : 0);
        if (inClose)
            return Built::failure(
                QStringLiteral("не удалось записать её во временную папку %1 — %2")
                    .arg(FileReason::path(folder), why));
        return Built::failure(why);
    }
    QFile file(path);
    SystemError::clear();
    if (!file.open(QIODevice::ReadOnly)) {
        return Built::failure(
            FileReason::systemReason(QStringLiteral("не удалось прочесть её из временной папки %1")
                                         .arg(FileReason::path(folder)),
                                     SystemError::last(), file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return Built::failure(QStringLiteral("она вышла пустой"));
    return bytes;
}

} // namespace

WorkbookWriter::SubjectColour WorkbookWriter::coloursOf(const SubjectPalette::Assignment &colours)
{
    return [colours](const QString &subjectCell) {
        return SubjectPalette::colourOf(colours, subjectCell);
    };
}

QString WorkbookWriter::sheetName(const QString &name, int index)
{
    QString out;
    for (const QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control)
            out.append(u'_');
        else
            out.append(c);
    }
    out = out.trimmed();
    out.truncate(ShortText::wholeLength(out, sheetNameChars));
    while (out.startsWith(u'\''))
        out.remove(0, 1);
    while (out.endsWith(u'\''))
        out.chop(1);
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("Лист %1").arg(index + 1) : out;
}

Result<QByteArray> WorkbookWriter::write(const QList<Sheet> &sheets, const QString &title,
                                         const Options &options)
{
    const Result<QByteArray> built = build(sheets, title, options);
    if (!built.ok())
        return Result<QByteArray>::failure(
            QStringLiteral("Не удалось составить книгу Excel: %1.").arg(built.reason()));
    return built;
}

Outcome WorkbookWriter::save(const QString &path, const QList<Sheet> &sheets, const QString &title,
                             const Options &options, const QString &folder)
{
    const Result<QByteArray> built = build(sheets, title, options);
    if (!built.ok())
        return Outcome::failure(
            QStringLiteral("Не удалось сохранить файл %1: не удалось составить книгу Excel — %2.")
                .arg(FileReason::path(path), built.reason()));
    return ExportFile::write(path, *built, folder);
}
