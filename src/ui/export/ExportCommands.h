#pragma once

#include "calendar/DefaultZone.h"
#include "calendar/TermChoice.h"
#include "colours/SubjectPalette.h"
#include "export/IcsWriter.h"
#include "shared/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class GroupSettings;
class Week;
struct NamedWeek;

// What the timetable window's calendar, web page, table and workbook items do, each given the week
// as it stands, its subjects' colours and the working folder at the moment of the call. Each asks
// where to save, writes the file through the atomic writer and tells the user in a box what went
// wrong; true when a file was written. The calendar first asks for the term, which the group
// keeps, and tells its group by the id in the group's settings, which its first export makes;
// the settings also keep what each export wrote, so that the next can cancel what is gone.
class ExportCommands {
public:
    using WeekSource = std::function<Week()>;
    using FolderSource = std::function<QString()>;
    using ColourSource = std::function<SubjectPalette::Assignment()>;
    // The weeks a drawing or a table shows; without one, the week alone.
    using WeeksSource = std::function<QList<NamedWeek>()>;
    using Clock = std::function<QDateTime()>;
    using ZoneSource = std::function<DefaultZone()>;
    using CalendarSource = std::function<QList<IcsWriter::TermWeek>()>;
    using TermKeeper = std::function<Outcome(const TermChoice &)>;

    // `settings` are the open group's and outlive the commands. `systemZone` gives the
    // calendar's zone for a group that keeps none.
    ExportCommands(WeekSource week, ColourSource colours, FolderSource folder,
                   GroupSettings *settings, Clock clock = &QDateTime::currentDateTime,
                   ZoneSource systemZone = &DefaultZone::fromSystem);

    // Both weeks of a group of two for the page, the table and the workbook, say; the calendar
    // takes the week alone.
    void setWeeks(WeeksSource weeks) { m_weeks = std::move(weeks); }

    // The weeks the calendar repeats, for a group of two weeks (CalendarWeeks::two()); without
    // them, the week every week.
    void setCalendarWeeks(CalendarSource weeks) { m_calendarWeeks = std::move(weeks); }

    // Where the term chosen in the dialog goes, the open group's own for a window that shows
    // the week it makes now; without it, into the settings (CalendarExport::keepTerm()).
    void setTermKeeper(TermKeeper keep) { m_keepTerm = std::move(keep); }

    bool exportCalendar();
    bool exportWebPage();
    bool exportTable();
    bool exportWorkbook();

    // The page's title: the working folder's name, as on paper.
    QString title() const;

private:
    QList<NamedWeek> weeks() const;

    WeekSource m_week;
    WeeksSource m_weeks;
    ColourSource m_colours;
    FolderSource m_folder;
    GroupSettings *m_settings;
    Clock m_clock;
    ZoneSource m_systemZone;
    CalendarSource m_calendarWeeks;
    TermKeeper m_keepTerm;
};
