// Writes workbooks of the sample week into a folder, for the check by openpyxl
// (tests/python/check_xlsx.py), and what the check expects, as JSON. The first sheet is the
// sample with Sunday filled by what a spreadsheet could take for something else: a formula,
// numbers, a leading apostrophe, markup, a line break, a lesson over three slots, a cell longer
// than a workbook holds; and Saturday a lesson without a type, shown as its subject alone. The
// second sheet is the sample with one lesson changed, as a second week would be; the third a blank
// form under the first one's name.
//   workbook_samples FOLDER
#include "colours/SubjectPalette.h"
#include "export/ExportFile.h"
#include "export/LessonRuns.h"
#include "export/ShownText.h"
#include "export/WorkbookWriter.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

const QString title = QStringLiteral("Расписание группы ИВТ-21 & ИВТ-22 <b>");

Week sampleWeek()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

Week trickyWeek()
{
    Week week = sampleWeek();
    const int sunday = Week::lastDay;
    week.setLesson(sunday, 1, Lesson(QStringLiteral("=1+1"), QStringLiteral("+7")));
    week.setLesson(sunday, 2, Lesson(QStringLiteral("0123"), QStringLiteral("1e5")));
    const Lesson long3(QStringLiteral("Физическая культура и спорт - практическое занятие"),
                       QStringLiteral("Спортзал"));
    for (int slot = 3; slot <= 5; ++slot)
        week.setLesson(sunday, slot, long3);
    week.setLesson(6, 3, Lesson(QStringLiteral("Физическая культура - "), QStringLiteral("Зал")));
    week.setLesson(
        sunday, 6,
        Lesson(QStringLiteral("'апостроф <b>&amp;</b>\nвторая строка"), QString(40000, u'я')));
    return week;
}

// A sheet as the check compares it: every cell's text by row as shown (a lesson's title), the
// merged ranges and each cell's fill ("#rrggbb", or null for none).
QJsonObject expected(const QString &name, const Week &week)
{
    QJsonArray texts;
    for (int row = 0; row < TimetableLayout::rows; ++row) {
        QJsonArray cells;
        for (int col = 0; col < TimetableLayout::cols; ++col)
            cells.append(ShownText::of(week, col, row));
        texts.append(cells);
    }
    QJsonArray merged; // [first row, column, last row], from 0
    for (const LessonRuns::Run &run : LessonRuns::of(week)) {
        if (run.slotCount() < 2)
            continue;
        for (const int col : {Week::subjectCol(run.day), Week::roomCol(run.day)})
            merged.append(QJsonArray{run.firstSlot, col, run.lastSlot});
    }
    const SubjectPalette::Assignment palette = SubjectPalette::assign(week);
    const auto hex = [](Rgb rgb) {
        return QStringLiteral("#%1").arg(rgb.value, 6, 16, QLatin1Char('0'));
    };
    QJsonArray fills;
    for (int row = 0; row < TimetableLayout::rows; ++row) {
        QJsonArray cells;
        for (int col = 0; col < TimetableLayout::cols; ++col) {
            std::optional<Rgb> fill;
            if (TimetableLayout::isFixed(col, row))
                fill = Rgb{0xe8e8e8};
            else
                fill = SubjectPalette::colourOf(
                    palette, week.lesson(Week::dayOfCol(col), row).subjectCell());
            cells.append(fill ? QJsonValue(hex(*fill)) : QJsonValue());
        }
        fills.append(cells);
    }
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("texts"), texts},
                       {QStringLiteral("merged"), merged},
                       {QStringLiteral("fills"), fills}};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: workbook_samples FOLDER\n";
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    Week second = sampleWeek();
    second.setLesson(1, 1, Lesson(QStringLiteral("Мат. анализ - семинар"), QStringLiteral("214")));
    const QList<WorkbookWriter::Sheet> sheets = {
        {QStringLiteral("Числитель"), trickyWeek()},
        {QStringLiteral("Знаменатель"), second},
        {QStringLiteral("Числитель"), Week::newTimetable()},
    };
    // The tabs as the workbook must name them: a name twice gets a number.
    const QStringList tabs = {QStringLiteral("Числитель"), QStringLiteral("Знаменатель"),
                              QStringLiteral("Числитель (2)")};

    QJsonArray expectedSheets;
    for (int i = 0; i < sheets.size(); ++i)
        expectedSheets.append(expected(tabs.at(i), sheets.at(i).week));
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("title"), title},
                                  {QStringLiteral("cellLimit"), WorkbookWriter::maxCellChars},
                                  {QStringLiteral("sheets"), expectedSheets}})
            .toJson();

    const Outcome saved =
        WorkbookWriter::save(folder.filePath(QStringLiteral("weeks.xlsx")), sheets, title);
    const Outcome described =
        ExportFile::write(folder.filePath(QStringLiteral("weeks.json")), json);
    for (const Outcome &outcome : {saved, described}) {
        if (!outcome.ok()) {
            err << outcome.reason() << '\n';
            return 1;
        }
    }
    return 0;
}
