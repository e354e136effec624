#include "export/ExportCommands.h"

#include "calendar/TermSettings.h"
#include "export/CalendarExport.h"
#include "export/CsvWriter.h"
#include "export/ExportFile.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/WorkbookWriter.h"
#include "print/PrintCommands.h"
#include "settings/GroupSettings.h"
#include "shared/Boxes.h"
#include "timetable/NamedWeek.h"

namespace {

bool written(const Outcome &outcome)
{
    if (!outcome.ok())
        Boxes::error(outcome.reason());
    return outcome.ok();
}

} // namespace

ExportCommands::ExportCommands(WeekSource week, ColourSource colours, FolderSource folder,
                               GroupSettings *settings, Clock clock, ZoneSource systemZone)
    : m_week(std::move(week))
    , m_colours(std::move(colours))
    , m_folder(std::move(folder))
    , m_settings(settings)
    , m_clock(std::move(clock))
    , m_systemZone(std::move(systemZone))
{
}

QList<NamedWeek> ExportCommands::weeks() const
{
    return m_weeks ? m_weeks() : NamedWeek::single(m_week());
}

QString ExportCommands::title() const
{
    return PrintCommands::titleOf(m_folder());
}

bool ExportCommands::exportCalendar()
{
    const QString heading = QStringLiteral("Экспорт в календарь");
    const std::optional<TermChoice> choice = Boxes::askTerm(
        heading, TermSettings::offered(*m_settings, m_clock().date(), m_systemZone()));
    if (!choice)
        return false;
    // The group keeps what was chosen, whatever comes of the export.
    written(m_keepTerm ? m_keepTerm(*choice) : CalendarExport::keepTerm(m_settings, *choice));

    // The calendar is made before the file is asked for, so a week with nothing to export says
    // so at once and no file is created.
    const QString folder = m_folder();
    const Result<IcsWriter::Calendar> calendar = CalendarExport::write(
        m_calendarWeeks ? m_calendarWeeks() : IcsWriter::everyWeek(m_week()).weeks, *choice,
        m_settings, title(), m_clock());
    if (!calendar.ok()) {
        Boxes::error(calendar.reason());
        return false;
    }
    const std::optional<QString> path =
        Boxes::saveFileWithSuffix(heading, folder, QStringLiteral("Расписание.ics"),
                                  QStringLiteral("Календарь iCalendar (*.ics)"));
    if (!path || !written(ExportFile::write(*path, calendar->bytes, folder)))
        return false;
    // Once a calendar carries them, the group's id and what it holds are kept, so that the next
    // one replaces its events and cancels the lessons gone.
    written(CalendarExport::keep(m_settings, *calendar));
    if (!calendar->unreadableReport.isEmpty())
        Boxes::error(calendar->unreadableReport);
    return true;
}

bool ExportCommands::exportWebPage()
{
    const std::optional<QString> path = Boxes::saveFileWithSuffix(
        QStringLiteral("Экспорт веб-страницы"), m_folder(), QStringLiteral("Расписание.html"),
        QStringLiteral("Веб-страница (*.html)"));
    if (!path)
        return false;
    const QByteArray page = HtmlWriter::write(weeks(), title(), m_colours());
    return written(ExportFile::write(*path, page, m_folder()));
}

bool ExportCommands::exportTable()
{
    const std::optional<QString> path = Boxes::saveFileWithSuffix(
        QStringLiteral("Экспорт таблицы"), m_folder(), QStringLiteral("Расписание.csv"),
        QStringLiteral("Таблица CSV (*.csv)"));
    if (!path)
        return false;
    return written(ExportFile::write(*path, CsvWriter::write(weeks()), m_folder()));
}

bool ExportCommands::exportWorkbook()
{
    const std::optional<QString> path = Boxes::saveFileWithSuffix(
        QStringLiteral("Экспорт таблицы Excel"), m_folder(), QStringLiteral("Расписание.xlsx"),
        QStringLiteral("Книга Excel (*.xlsx)"));
    if (!path)
        return false;
    WorkbookWriter::Options options;
    options.colourOf = WorkbookWriter::coloursOf(m_colours());
    return written(WorkbookWriter::save(*path, weeks(), title(), options, m_folder()));
}
