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
                                                 const QDateTime &now)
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

    const Week &week = loaded->week;
    const QList<NamedWeek> weeks = NamedWeek::single(week);
    const QString title = PrintCommands::titleOf(folder);
    GroupSettings settings = GroupSettings::load(folder);
    if (!settings.note().isEmpty())
        result.messages.append(settings.note());
    const SubjectPalette::Assignment colours = SubjectColours::read(settings, week).assignment();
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
        written = ExportFile::write(file, CsvWriter::write(week), folder);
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
