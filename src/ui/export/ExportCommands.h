#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class Week;

// What the timetable window's calendar, web page and table items do, each given the week as it
// stands and the working folder at the moment of the call. Each asks where to save, writes the
// file through the atomic writer and tells the user in a box what went wrong; true when a file
// was written.
class ExportCommands {
public:
    using WeekSource = std::function<Week()>;
    using FolderSource = std::function<QString()>;
    using Clock = std::function<QDateTime()>;

    ExportCommands(WeekSource week, FolderSource folder, Clock clock = &QDateTime::currentDateTime);

    bool exportCalendar();
    bool exportWebPage();
    bool exportTable();

    // The page's title: the working folder's name, as on paper.
    QString title() const;

private:
    WeekSource m_week;
    FolderSource m_folder;
    Clock m_clock;
};
