#pragma once

#include "calendar/TermChoice.h"
#include "colours/SubjectPalette.h"
#include "export/IcsWriter.h"
#include "shared/Outcome.h"

#include <QList>
#include <QObject>
#include <functional>

class ExportCommands;
class FileMenu;
class GroupSettings;
class PrintCommands;
class QAction;
class QWidget;
class Week;
struct NamedWeek;

// The "&Файл" items that take the week out of the program: printing, PDF and picture, and the
// calendar, web page, table and workbook exports, each run by its command class.
class OutputActions : public QObject {
    Q_OBJECT

public:
    using WeekSource = std::function<Week()>;
    using FolderSource = std::function<QString()>;
    using ColourSource = std::function<SubjectPalette::Assignment()>;
    using WeeksSource = std::function<QList<NamedWeek>()>;

    // `settings` are the open group's and outlive the actions. The calendar takes `week`, the
    // paper, the page, the table and the workbook take `weeks`: both weeks of a group of two.
    OutputActions(FileMenu *menu, WeekSource week, WeeksSource weeks, ColourSource colours,
                  FolderSource folder, GroupSettings *settings, QWidget *window);

    ~OutputActions() override;

    // The weeks the calendar repeats: see ExportCommands::setCalendarWeeks().
    void setCalendarWeeks(std::function<QList<IcsWriter::TermWeek>()> weeks);
    // Where the calendar's term goes: see ExportCommands::setTermKeeper().
    void setTermKeeper(std::function<Outcome(const TermChoice &)> keep);

    // Runs before each item's command: the recovery copy put on disk, say, as a printer driver
    // or a file dialog may bring a crash.
    void setBeforeEach(std::function<void()> before) { m_before = std::move(before); }

private:
    QAction *action(const char *name, const QString &text, std::function<void()> run);

    std::function<void()> m_before;
    std::unique_ptr<PrintCommands> m_print;
    std::unique_ptr<ExportCommands> m_export;
};
