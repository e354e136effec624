#include "export/HtmlWriter.h"

#include "colours/SubjectPalette.h"
#include "export/LineBreaks.h"
#include "timetable/Week.h"

namespace {

// Fixed cells look like the screen's headers; lesson text stays dark on every tint, whatever
// the reader's colour scheme. The blanks of a cell are kept as typed.
const char style[] = R"(
body { margin: 1rem; font-family: "Liberation Sans", Arial, sans-serif; color: #111; background: #fff; }
h1 { margin: 0 0 0.75rem; font-size: 1.25rem; font-weight: normal; }
.week { overflow-x: auto; -webkit-overflow-scrolling: touch; }
table { border-collapse: collapse; table-layout: fixed; width: 100%; min-width: 56rem; }
th, td { border: 1px solid #8c8c8c; padding: 0.2rem 0.35rem; text-align: left; vertical-align: top;
  font-weight: normal; white-space: pre-wrap; overflow-wrap: anywhere; }
th { background: #e6e6e6; color: #111; }
td.lesson { color: #1a1a1a; }
@page { size: A4 landscape; margin: 1cm; }
@media print {
  body { margin: 0; }
  .week { overflow: visible; }
  table { min-width: 0; }
  th, td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

QString colourName(quint32 rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString columns()
{
    int total = 0;
    for (int col = 0; col < TimetableLayout::cols; ++col)
        total += TimetableLayout::colWidthTwips(col);
    QString html = QStringLiteral("<colgroup>");
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        const double percent = 100.0 * TimetableLayout::colWidthTwips(col) / total;
        html += QStringLiteral("<col style=\"width: %1%\">").arg(percent, 0, 'f', 2);
    }
    return html + QStringLiteral("</colgroup>\n");
}

QString cell(const char *tag, const QString &text, const QString &attributes = QString())
{
    const QString name = QString::fromLatin1(tag);
    return QStringLiteral("<%1%2>%3</%1>").arg(name, attributes, HtmlWriter::escape(text));
}

QString lessonCell(const Week &week, int col, int row, const HtmlWriter::SubjectColour &colourOf)
{
    const Lesson lesson = week.lesson(Week::dayOfCol(col), row);
    std::optional<quint32> colour;
    if (colourOf && !lesson.subjectCell().isEmpty())
        colour = colourOf(lesson.subjectCell());
    const QString text =
        col == Week::subjectCol(Week::dayOfCol(col)) ? lesson.title() : week.text(col, row);
    if (!colour)
        return cell("td", text);
    return cell(
        "td", text,
        QStringLiteral(" class=\"lesson\" style=\"background: %1\"").arg(colourName(*colour)));
}

} // namespace

QByteArray HtmlWriter::write(const Week &week, const QString &title,
                             const SubjectPalette::Assignment &colours)
{
    return write(week, title, [&colours](const QString &subjectCell) {
        const std::optional<Rgb> colour = SubjectPalette::colourOf(colours, subjectCell);
        return colour ? std::optional<quint32>(colour->value) : std::nullopt;
    });
}

QByteArray HtmlWriter::write(const Week &week, const QString &title, const SubjectColour &colourOf)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, "
                                  "initial-scale=1\">\n");
    html += QStringLiteral("<title>%1</title>\n").arg(escape(title));
    html += QStringLiteral("<style>") + QString::fromLatin1(style) + QStringLiteral("</style>\n");
    html += QStringLiteral("</head>\n<body>\n<h1>%1</h1>\n").arg(escape(title));
    html += QStringLiteral("<div class=\"week\">\n<table>\n") + columns();

    html += QStringLiteral("<thead><tr>");
    for (int col = 0; col < TimetableLayout::cols; ++col)
        html += cell("th", week.text(col, 0), QStringLiteral(" scope=\"col\""));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (int row = TimetableLayout::firstSlot; row <= TimetableLayout::lastSlot; ++row) {
        html += QStringLiteral("<tr>");
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            if (col < TimetableLayout::fixedCols)
                html += cell("th", week.text(col, row), QStringLiteral(" scope=\"row\""));
            else
                html += lessonCell(week, col, row, colourOf);
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</div>\n</body>\n</html>\n");
    return html.toUtf8();
}

QString HtmlWriter::escape(const QString &text)
{
    return LineBreaks::replaced(text.toHtmlEscaped(), u"<br>");
}
