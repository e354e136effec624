#include "app/CommandLineExport.h"

#include "calendar/DefaultZone.h"
#include "calendar/TermSettings.h"
#include "colours/SubjectColours.h"
#include "export/CalendarExport.h"
#include "export/CalendarWeeks.h"
#include "export/CsvWriter.h"
#include "export/ExportFile.h"
#include "export/ExportFormat.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/WorkbookWriter.h"
#include "group/TwoWeeks.h"
#include "print/PrintCommands.h"
#include "print/WeekExport.h"
#include "settings/GroupSettings.h"
#include "shared/FileReason.h"
#include "timetable/NamedWeek.h"
#include "timetable/TimetableFile.h"

#include <QDir>

namespace {

QString dayText(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

// The calendar's term, zone and days off: what the command line gives, else what the group
// keeps, else what the window would offer; `messages` get what the user did not choose.
TermChoice calendarTerm(const CommandLine::Parsed &line, const GroupSettings &settings,
                        const QDate &today, QStringList *messages)
{
    TermChoice choice = TermSettings::offered(settings, today, DefaultZone::fromSystem());
    if (line.from.isValid() && line.to.isValid()) {
        choice.term = CalendarTerm(line.from, line.to);
    } else if (!TermSettings::term(settings)) {
        messages->append(
            QStringLiteral("Семестр не задан: календарь с %1 по %2 (другой задают --from и --to).")
                .arg(dayText(choice.term.first()), dayText(choice.term.last())));
    }
    choice.daysOff =
        line.noHolidays ? QList<QDate>() : TermSettings::daysOff(settings, choice.term);
    if (!line.zone.isEmpty()) {
        choice.zone = QTimeZone(line.zone);
    } else if (!choice.zoneNotice.isEmpty()) {
        messages->append(choice.zoneNotice + QStringLiteral(" Другой пояс задаёт --tz."));
    }
    return choice;
}

} // namespace

CommandLineExport::Result
CommandLineExport::run(const QString &folder, const CommandLine::Parsed &line, const QDateTime &now)
{
    const QString &file = line.exportFile;
    Result result;
    auto fail = [&result](const QString &reason) {
        result.messages.append(reason);
        result.exitCode = CommandLine::Failure;
        return result;
    };

    const QString timetable = QDir(folder).filePath(TimetableFile::fileName());
    const ::Result<TimetableFile::Loaded> loaded = TimetableFile::load(timetable);
    if (!loaded.ok())
        return fail(loaded.reason());
    if (!loaded->found)
        return fail(
            QStringLiteral("Файл расписания %1 не найден.").arg(FileReason::path(timetable)));
    // A short file, and whatever else the window would report after reading it.
    if (!loaded->report().isEmpty())
        result.messages.append(loaded->report());

    const QString title = PrintCommands::titleOf(folder);
    GroupSettings settings = GroupSettings::load(folder);
    if (!settings.note().isEmpty())
        result.messages.append(settings.note());
    Week week = loaded->week;
    const bool two = TwoWeeks::isOn(settings, folder);
    if (line.week == 2 && !two)
        return fail(QStringLiteral("У группы одна неделя."));
    QList<NamedWeek> weeks = NamedWeek::single(week);
    QList<Week> colouredWeeks{week};
    if (two) {
        const ::Result<Week> second = TwoWeeks::readSecond(folder, loaded->week);
        if (!second.ok() && line.week == 2)
            return fail(second.reason());
        // As the window has it: a second week that cannot be read starts as the first.
        if (!second.ok() && ExportFormat::fromFileName(file) != ExportFormat::Ics)
            result.messages.append(second.reason()); // the calendar fails with it below
        const Week other = second.ok() ? second.value() : loaded->week;
        colouredWeeks = {loaded->week, other};
        if (line.week == 2)
            week = other;
        // Without --week both weeks in one drawing, page, table and workbook.
        weeks = line.week == 0 ? NamedWeek::two(loaded->week, other)
                               : NamedWeek::one(line.week - 1, week);
    }
    const SubjectPalette::Assignment colours =
        SubjectColours::read(settings, colouredWeeks).assignment();
    Outcome written = Outcome::success();
    switch (ExportFormat::fromFileName(file)) {
    case ExportFormat::Pdf:
        written = WeekExport::savePdf(file, weeks, title, colours, folder);
        break;
    case ExportFormat::Png:
        written = WeekExport::savePng(file, weeks, title, colours, folder);
        break;
    case ExportFormat::Ics: {
        QList<IcsWriter::TermWeek> repeated = IcsWriter::everyWeek(week).weeks;
        if (TwoWeeks::isOn(settings, folder)) {
            const ::Result<Week> second = TwoWeeks::readSecond(folder, loaded->week);
            if (!second.ok())
                return fail(second.reason());
            repeated = CalendarWeeks::two(loaded->week, second.value());
        }
        const TermChoice choice = calendarTerm(line, settings, now.date(), &result.messages);
        const ::Result<IcsWriter::Calendar> calendar =
            CalendarExport::write(repeated, choice, &settings, title, now);
        if (!calendar.ok())
            return fail(calendar.reason());
        if (!calendar->unreadableReport.isEmpty())
            result.messages.append(calendar->unreadableReport);
        written = ExportFile::write(file, calendar->bytes, folder);
        if (written.ok()) {
            // The group's id and what the calendar holds; the calendar itself is written.
            const Outcome kept = CalendarExport::keep(&settings, *calendar);
            if (!kept.ok())
                result.messages.append(kept.reason());
        }
        break;
    }
    case ExportFormat::Html: {
        const QByteArray page = HtmlWriter::write(weeks, title, colours);
        written = ExportFile::write(file, page, folder);
        break;
    }
    case ExportFormat::Csv:
        written = ExportFile::write(file, CsvWriter::write(weeks), folder);
        break;
    case ExportFormat::Xlsx: {
        WorkbookWriter::Options options;
        options.colourOf = WorkbookWriter::coloursOf(colours);
        written = WorkbookWriter::save(file, weeks, title, options, folder);
        break;
    }
    case ExportFormat::None:
        // The command line lets no other name through.
        return fail(QStringLiteral("Неизвестный формат файла %1.").arg(FileReason::path(file)));
    }
    if (!written.ok())
        return fail(written.reason());
    return result;
}
