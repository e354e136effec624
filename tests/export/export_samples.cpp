// Writes the sample week's exports into a folder, for the checks by other programs' parsers
// (tests/python). The week is the sample with Sunday filled by the cells the sample lacks:
// a long Cyrillic subject, commas and semicolons, markup, quotes, a line break, a backslash,
// hyphens and a formula, a lesson without a type; and Saturday one without a subject. Also
// writes what the checks expect, as JSON, and the pages of the weeks every reader is tried on
// (ReadingWeeks) in their subjects' colours, for the browser's check, as reading-NAME.html.
//   export_samples FOLDER
#include "export/CalendarTerm.h"
#include "export/CsvWriter.h"
#include "export/ExportFile.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/LessonRuns.h"
#include "support/ReadingWeeks.h"
#include "timetable/NamedWeek.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimeZone>

namespace {

const QString group = QStringLiteral("5b3f0c1e-9d2a-4f7e-8c61-2a4d9e0b7c13");
const QString otherGroup = QStringLiteral("0e7d4a52-61b8-4c3f-a9d0-7f2e5b1c8a46");
const CalendarTerm term(QDate(2027, 2, 3), QDate(2027, 6, 30));
const QString calendarTitle = QStringLiteral("ИВТ-21");
const QDateTime firstExport(QDate(2027, 1, 20), QTime(9, 15, 30), Qt::UTC);
const QString title = QStringLiteral("Расписание группы ИВТ-21 <b>&amp;</b>");
// A few subjects tinted, as the palette would; the rest stay plain.
const QHash<QString, quint32> colours = {
    {QStringLiteral("Физика - лекция"), 0xd6eaf8},
    {QStringLiteral("Физика - лаб."), 0xd5f5e3},
    {QStringLiteral("<script>alert(1)</script>"), 0xfcf3cf},
};

Week sampleWeek()
{
    Week week = TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
    const int sunday = Week::lastDay;
    week.setLesson(sunday, 1,
                   Lesson(QStringLiteral("Теория вероятностей и математическая статистика, "
                                         "углублённый курс; часть вторая - лекция"),
                          QStringLiteral("Корпус 2, ауд. 5; вход со двора")));
    week.setLesson(sunday, 2,
                   Lesson(QStringLiteral("<script>alert(1)</script>"), QStringLiteral("&amp;")));
    week.setLesson(
        sunday, 3,
        Lesson(QStringLiteral("Кабинет \"А\"\nвторая строка"), QStringLiteral("C:\\учёба")));
    week.setLesson(sunday, 4,
                   Lesson(QStringLiteral("Физическая культура - "), QStringLiteral("Зал")));
    week.setLesson(sunday, 5, Lesson(QStringLiteral("------"), QStringLiteral("=1+1")));
    week.setLesson(6, 2, Lesson(QStringLiteral(" - семинар"), QStringLiteral("220")));
    week.setLesson(sunday, 6, Lesson(QStringLiteral(" пробелы по краям "), QString()));
    return week;
}

// What the checks compare the exports with: the week's texts by row (as the CSV copies them,
// and as the page shows them), the page's title and the tints by subject cell.
QByteArray expectedAsJson(const Week &week)
{
    QJsonArray rows;
    QJsonArray shownRows;
    for (int row = 0; row < TimetableLayout::rows; ++row) {
        QJsonArray cells;
        QJsonArray shown;
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            cells.append(week.text(col, row));
            const int day = Week::dayOfCol(col);
            const bool lesson = day > 0 && row > 0 && col == Week::subjectCol(day);
            shown.append(lesson ? week.lesson(day, row).title() : week.text(col, row));
        }
        rows.append(cells);
        shownRows.append(shown);
    }
    QJsonObject tints;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        tints.insert(it.key(), QStringLiteral("#%1").arg(it.value(), 6, 16, QLatin1Char('0')));
    QJsonArray runs; // [day, first slot, last slot], each lesson once
    for (const LessonRuns::Run &run : LessonRuns::of(week))
        runs.append(QJsonArray{run.day, run.firstSlot, run.lastSlot});
    return QJsonDocument(QJsonObject{{QStringLiteral("texts"), rows},
                                     {QStringLiteral("shown"), shownRows},
                                     {QStringLiteral("runs"), runs},
                                     {QStringLiteral("title"), title},
                                     {QStringLiteral("colours"), tints}})
        .toJson();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: export_samples FOLDER\n";
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    const Week week = sampleWeek();
    Week edited = week;
    edited.setLesson(
        1, 1, Lesson(QStringLiteral("Мат. анализ - лекция (перенос)"), QStringLiteral("214")));

    struct Calendar {
        const char *name;
        Week week;
        QString group;
        QDateTime now;
    };
    const Calendar calendars[] = {
        {"first.ics", week, group, firstExport},
        {"second.ics", week, group, firstExport.addSecs(3600)},
        {"edited.ics", edited, group, firstExport.addSecs(7200)},
        {"other-group.ics", week, otherGroup, firstExport},
    };
    QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("week.json"), expectedAsJson(week)},
        {QStringLiteral("week.csv"), CsvWriter::write(week)},
        {QStringLiteral("week.html"),
         HtmlWriter::write(NamedWeek::single(week), title,
                           [](const QString &subjectCell) -> std::optional<quint32> {
                               const auto it = colours.constFind(subjectCell);
                               return it == colours.cend() ? std::nullopt
                                                           : std::optional<quint32>(*it);
                           })},
    };
    for (const auto &[name, reading] : ReadingWeeks::all())
        files.append(
            {QStringLiteral("reading-%1.html").arg(name),
             HtmlWriter::write(NamedWeek::single(reading), QStringLiteral("3 курс, группа Б"),
                               SubjectPalette::assign(reading))});
    for (const Calendar &calendar : calendars) {
        IcsWriter::Request request = IcsWriter::everyWeek(calendar.week);
        request.term = term;
        request.zone = QTimeZone("Europe/Moscow");
        request.groupId = calendar.group;
        request.title = calendarTitle;
        const Result<IcsWriter::Calendar> result = IcsWriter::write(request, calendar.now);
        if (!result.ok()) {
            err << calendar.name << ": " << result.reason() << '\n';
            return 1;
        }
        files.append({QString::fromLatin1(calendar.name), result->bytes});
    }

    for (const auto &[name, bytes] : files) {
        const Outcome outcome = ExportFile::write(folder.filePath(name), bytes, folder.path());
        if (!outcome.ok()) {
            err << outcome.reason() << '\n';
            return 1;
        }
    }
    return 0;
}
