#include "app/CommandLineExport.h"

#include "app/CommandLine.h"
#include "colours/SubjectColours.h"
#include "export/CalendarTerm.h"
#include "export/CsvWriter.h"
#include "export/ExportFile.h"
#include "export/ExportFormat.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/WorkbookWriter.h"
#include "folders/WorkFolder.h"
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

} // namespace

CommandLineExport::Result CommandLineExport::run(const QString &folder, const QString &file,
                                                 const QDate &from, const QDate &to,
                                                 const QDateTime &now, int weekAsked)
{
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
    if (weekAsked == 2 && !two)
        return fail(QStringLiteral("У группы одна неделя."));
    QList<NamedWeek> weeks = NamedWeek::single(week);
    QList<Week> colouredWeeks{week};
    if (two) {
        const ::Result<Week> second = TwoWeeks::readSecond(folder, loaded->week);
        if (!second.ok() && weekAsked == 2)
            return fail(second.reason());
        // As the window has it: a second week that cannot be read starts as the first.
        if (!second.ok())
            result.messages.append(second.reason());
        const Week other = second.ok() ? second.value() : loaded->week;
        colouredWeeks = {loaded->week, other};
        if (weekAsked == 2)
            week = other;
        // Without --week both weeks, one drawing, page and table; the calendar keeps the first.
        weeks = weekAsked == 0 ? NamedWeek::two(loaded->week, other)
                               : NamedWeek::one(weekAsked - 1, week);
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
        CalendarTerm term(from, to);
        if (!from.isValid() || !to.isValid()) {
            term = CalendarTerm::byDefault(now.date());
            result.messages.append(
                QStringLiteral(
                    "Семестр не задан: календарь с %1 по %2 (другой задают --from и --to).")
                    .arg(dayText(term.first()), dayText(term.last())));
        }
        const ::Result<IcsWriter::Calendar> calendar = IcsWriter::write(
            week, term, settings.proposedGroupId(WorkFolder::canonical(folder)), now);
        if (!calendar.ok())
            return fail(calendar.reason());
        if (!calendar->unreadableReport.isEmpty())
            result.messages.append(calendar->unreadableReport);
        written = ExportFile::write(file, calendar->bytes, folder);
        if (written.ok()) {
            // The group's id, once a calendar carries it; the calendar itself is written.
            const Outcome kept = settings.keepGroupId();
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
