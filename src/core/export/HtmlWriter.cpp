#include "export/HtmlWriter.h"

#include "colours/SubjectPalette.h"
#include "export/LessonRuns.h"
#include "export/LineBreaks.h"
#include "export/ShownText.h"
#include "timetable/SlotTime.h"
#include "timetable/Week.h"

#include <QRegularExpression>

namespace {

// Fixed cells look like the screen's headers; lesson text stays dark on every tint, whatever
// the reader's colour scheme. The blanks of a cell are kept as typed. The table is laid out by
// its content (no fixed widths), so each column is at least as wide as its longest word; only
// words marked long may break. Its padding is in em, so that it shrinks with the table's text
// (see tableFont). The list replaces it on a narrow screen, the table comes back on paper.
const char style[] = R"(
body { margin: 1rem; font-family: "Liberation Sans", Arial, sans-serif; color: #111; background: #fff; }
h1 { margin: 0 0 0.75rem; font-size: 1.25rem; font-weight: normal; }
.week { overflow-x: auto; -webkit-overflow-scrolling: touch; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #8c8c8c; padding: 0.2em 0.35em; text-align: left; vertical-align: top;
  font-weight: normal; white-space: pre-wrap; }
th { background: #e6e6e6; color: #111; }
td.lesson, li.lesson { color: #1a1a1a; }
.w { white-space: nowrap; }
.long { overflow-wrap: anywhere; }
.days { display: none; }
.days h2 { margin: 1rem 0 0.4rem; font-size: 1.1rem; }
.days ul { margin: 0; padding: 0; list-style: none; }
.days li { margin: 0 0 0.3rem; padding: 0.35rem 0.5rem; border: 1px solid #8c8c8c; border-radius: 0.25rem; }
.days p { margin: 0; color: #444; }
@media (max-width: 699px) {
  .week { display: none; }
  .days { display: block; }
}
@page { size: A4 landscape; margin: 1cm; }
@media print {
  body { margin: 0; }
  .week { display: block; overflow: visible; }
  .days { display: none; }
  th, td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

const QChar enDash(0x2013);
// Before each " · " of a list line, so that no line of the list starts with the dot.
const QString separator = QStringLiteral("\u00a0· ");

QString colourName(quint32 rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Whether a browser may break the line inside the word: after a hyphen or a dash (also before
// a digit, as in "10:10-11:40"), a slash, "!", "?", "+"… Browsers differ in the details, so
// every mark counts but the stops, commas, colons, quotes and brackets that never start a line.
bool breaksInside(const QString &word)
{
    static const QString neverBreak = QStringLiteral(".,:;'\"()[]{}«»„“”");
    for (const QChar c : word) {
        if (!c.isLetterOrNumber() && !c.isMark() && !neverBreak.contains(c))
            return true;
    }
    return false;
}

bool isDash(const QString &piece)
{
    return piece == u"-" || piece == u"\u2013" || piece == u"\u2014";
}

// The text as page text, each word kept on one line: a word the browser could break inside is
// held together, a word too long for any column may break anywhere. A dash between blanks
// ("Физика - лекция") stays at the end of its word's line, never starting the next.
QString pageText(const QString &text)
{
    QStringList pieces; // words and the blanks between them, in turn
    for (qsizetype i = 0; i < text.size();) {
        const bool blank = text.at(i).isSpace();
        qsizetype end = i;
        while (end < text.size() && text.at(end).isSpace() == blank)
            ++end;
        pieces.append(text.mid(i, end - i));
        i = end;
    }
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        const bool blank = piece.at(0).isSpace();
        if (blank) {
            out += HtmlWriter::escape(piece);
        } else if (piece.size() > HtmlWriter::longWordChars) {
            out += QStringLiteral("<span class=\"long\">%1</span>").arg(HtmlWriter::escape(piece));
        } else if (i + 2 < pieces.size() && pieces.at(i + 1) == u" " && isDash(pieces.at(i + 2))) {
            out += QStringLiteral("<span class=\"w\">%1</span>")
                       .arg(HtmlWriter::escape(piece + u' ' + pieces.at(i + 2)));
            i += 2;
        } else if (breaksInside(piece)) {
            out += QStringLiteral("<span class=\"w\">%1</span>").arg(HtmlWriter::escape(piece));
        } else {
            out += HtmlWriter::escape(piece);
        }
    }
    return out;
}

QString cell(const char *tag, const QString &text, const QString &attributes = QString())
{
    const QString name = QString::fromLatin1(tag);
    return QStringLiteral("<%1%2>%3</%1>").arg(name, attributes, pageText(text));
}

QString tint(const std::optional<quint32> &colour)
{
    return colour ? QStringLiteral(" class=\"lesson\" style=\"background: %1\"")
                        .arg(colourName(*colour))
                  : QString();
}

std::optional<quint32> colourOfLesson(const Lesson &lesson,
                                      const HtmlWriter::SubjectColour &colourOf)
{
    if (!colourOf || lesson.subjectCell().isEmpty())
        return std::nullopt;
    return colourOf(lesson.subjectCell());
}

// About how wide the text is in the page's font, in em, erring on the wide side: a sans-serif
// font's letters, digits and marks have roughly these widths.
qreal emWidth(const QString &word)
{
    static const QString wide = QStringLiteral("жшщыюмЖШЩЫЮМmwWМ");
    static const QString narrow = QStringLiteral(" .,:;'|!()[]ijltfгr");
    qreal width = 0;
    for (const QChar c : word) {
        if (wide.contains(c))
            width += 0.85;
        else if (narrow.contains(c))
            width += 0.35;
        else if (c.isUpper())
            width += 0.75;
        else
            width += 0.6;
    }
    return width;
}

// As on paper, the table's text shrinks before a word would break: its size is the one at which
// the columns' longest words fill the window's width, at most the page's own and at least
// minimumRem, below which the table scrolls sideways instead.
QString tableFont(const Week &week)
{
    constexpr qreal paddingEm = 2 * 0.35;
    constexpr qreal minimumRem = 0.625;
    // The body's margins and the grid lines, which do not shrink.
    const QString fixed = QStringLiteral("2rem - %1px").arg(TimetableLayout::cols + 1);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    qreal least = 0;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        qreal widest = 0;
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            const QString text = ShownText::of(week, col, row).left(HtmlWriter::longWordChars * 40);
            for (const QString &word : text.split(blanks, Qt::SkipEmptyParts))
                widest = qMax(widest, emWidth(word.left(HtmlWriter::longWordChars)));
        }
        least += widest + paddingEm;
    }
    return QStringLiteral(" style=\"font-size: clamp(%1rem, calc((100vw - %2) / %3), 1rem)\"")
        .arg(minimumRem)
        .arg(fixed)
        .arg(least, 0, 'f', 1);
}

QString table(const Week &week, const HtmlWriter::SubjectColour &colourOf)
{
    QString html =
        QStringLiteral("<div class=\"week\">\n<table%1>\n<thead><tr>").arg(tableFont(week));
    for (int col = 0; col < TimetableLayout::cols; ++col)
        html += cell("th", week.text(col, 0), QStringLiteral(" scope=\"col\""));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    QList<QList<LessonRuns::Run>> runs;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day)
        runs.append(LessonRuns::ofDay(week, day));
    for (int row = TimetableLayout::firstSlot; row <= TimetableLayout::lastSlot; ++row) {
        html += QStringLiteral("<tr>");
        for (int col = 0; col < TimetableLayout::fixedCols; ++col)
            html += cell("th", week.text(col, row), QStringLiteral(" scope=\"row\""));
        for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
            int span = 1;
            bool covered = false; // by the cells of a run above
            for (const LessonRuns::Run &run : runs.at(day - Week::firstDay)) {
                if (run.covers(row)) {
                    covered = run.firstSlot < row;
                    span = run.slotCount();
                }
            }
            if (covered)
                continue;
            QString attributes = tint(colourOfLesson(week.lesson(day, row), colourOf));
            if (span > 1)
                attributes += QStringLiteral(" rowspan=\"%1\"").arg(span);
            for (const int col : {Week::subjectCol(day), Week::roomCol(day)})
                html += cell("td", ShownText::of(week, col, row), attributes);
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody>\n</table>\n</div>\n");
}

QString dayName(const Week &week, int day)
{
    static const QStringList names = {QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
                                      QStringLiteral("Среда"),       QStringLiteral("Четверг"),
                                      QStringLiteral("Пятница"),     QStringLiteral("Суббота"),
                                      QStringLiteral("Воскресенье")};
    const QString heading = week.dayHeading(day).trimmed();
    return heading.isEmpty() ? names.at(day - Week::firstDay) : heading;
}

QString clock(const QTime &time)
{
    return time.toString(QStringLiteral("H:mm"));
}

// "8:30–10:00" from the first slot's start to the last one's end; what cannot be read, as typed.
QString hours(const Week &week, int firstSlot, int lastSlot)
{
    const std::optional<TimeRange> first = SlotTime::parse(week.slotTime(firstSlot));
    const std::optional<TimeRange> last = SlotTime::parse(week.slotTime(lastSlot));
    if (first && last)
        return clock(first->start) + enDash + clock(last->end);
    QStringList typed;
    for (const int slot : {firstSlot, lastSlot}) {
        const QString text = week.slotTime(slot).simplified();
        if (!text.isEmpty() && !typed.contains(text))
            typed.append(text);
    }
    return typed.join(QStringLiteral(", "));
}

QString room(const QString &text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.at(0).isDigit() ? QStringLiteral("ауд. ") + trimmed
                                                         : trimmed;
}

// Held on one line where it is short: "1 пара", "8:30–10:00", "ауд. 101".
QString whole(const QString &text)
{
    if (text.size() > HtmlWriter::longWordChars)
        return pageText(text);
    return QStringLiteral("<span class=\"w\">%1</span>").arg(HtmlWriter::escape(text));
}

QString listItem(const Week &week, const LessonRuns::Run &run,
                 const HtmlWriter::SubjectColour &colourOf)
{
    const QString numbers =
        run.slotCount() == 1
            ? QStringLiteral("%1 пара").arg(run.firstSlot)
            : QStringLiteral("%1%2%3 пары").arg(run.firstSlot).arg(enDash).arg(run.lastSlot);
    QStringList parts{whole(numbers)};
    const QString time = hours(week, run.firstSlot, run.lastSlot);
    if (!time.isEmpty())
        parts.append(whole(time));
    const QString title = run.lesson.title();
    if (!title.trimmed().isEmpty())
        parts.append(pageText(title));
    const QString place = room(run.lesson.room());
    if (!place.isEmpty())
        parts.append(whole(place));
    return QStringLiteral("<li%1>%2</li>\n")
        .arg(tint(colourOfLesson(run.lesson, colourOf)), parts.join(separator));
}

QString days(const Week &week, const HtmlWriter::SubjectColour &colourOf)
{
    QString html = QStringLiteral("<div class=\"days\">\n");
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        html += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(pageText(dayName(week, day)));
        const QList<LessonRuns::Run> runs = LessonRuns::ofDay(week, day);
        if (runs.isEmpty()) {
            html += QStringLiteral("<p>Занятий нет</p>\n");
        } else {
            html += QStringLiteral("<ul>\n");
            for (const LessonRuns::Run &run : runs)
                html += listItem(week, run, colourOf);
            html += QStringLiteral("</ul>\n");
        }
        html += QStringLiteral("</section>\n");
    }
    return html + QStringLiteral("</div>\n");
}

} // namespace

QByteArray HtmlWriter::write(const QList<NamedWeek> &weeks, const QString &title,
                             const SubjectPalette::Assignment &colours)
{
    return write(weeks, title, [&colours](const QString &subjectCell) {
        const std::optional<Rgb> colour = SubjectPalette::colourOf(colours, subjectCell);
        return colour ? std::optional<quint32>(colour->value) : std::nullopt;
    });
}

QByteArray HtmlWriter::write(const QList<NamedWeek> &weeks, const QString &title,
                             const SubjectColour &colourOf)
{
    const Week week = weeks.isEmpty() ? Week() : weeks.first().week;
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, "
                                  "initial-scale=1\">\n");
    html += QStringLiteral("<title>%1</title>\n").arg(escape(title));
    html += QStringLiteral("<style>") + QString::fromLatin1(style) + QStringLiteral("</style>\n");
    html += QStringLiteral("</head>\n<body>\n<h1>%1</h1>\n").arg(pageText(title));
    html += table(week, colourOf);
    html += days(week, colourOf);
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

QString HtmlWriter::escape(const QString &text)
{
    return LineBreaks::replaced(text.toHtmlEscaped(), u"<br>");
}
