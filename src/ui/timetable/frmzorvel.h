#pragma once

#include "entry/EntryResult.h"
#include "shared/Outcome.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class ClearCommand;
class EditHistory;
class FileCommands;
class FileMenu;
class FlexGrid;
class FolderSwitcher;
class GroupTimetable;
class LessonCommands;
class LessonHandOff;
class QTimer;
class RecoveryController;
class RoomCheckCommand;
class SaveCommand;
class StatusLine;
class TodayHighlighter;
class WeekControls;
class WindowCommands;
class frmAbout;
class frmpr;

// The timetable window: the grid showing the open group's week, the four commands (save,
// clear, About, exit) from buttons and a menu, and the hand-off that opens the entry dialog for
// a slot and writes its answer. The group is a document of its own (GroupTimetable); the window
// wires its controls and commands to it.
class frmzorvel : public QMainWindow {
    Q_OBJECT

public:
    // Opens the group in `folder`, an absolute path; none: the folder the program was started
    // in.
    explicit frmzorvel(const QString &folder = QString(), QWidget *parent = nullptr);
    ~frmzorvel() override;

    // The slot row the lesson being edited starts at; the entry dialog reads it.
    qint16 py = 1;

    bool prosave(); // true when file.txt was written
    void proclear();
    void proabout();
    void proend();

    // What ending the program does; tests replace it.
    void setExitHandler(std::function<void()> handler);

    const EntryResult &entryResult() const;
    frmpr *entryDialog() const;
    frmAbout *aboutBox() const;
    FlexGrid *grid() const { return MS; }
    GroupTimetable *group() const { return m_group; }
    QTimer *timer() const { return Timer1; }
    FileMenu *fileMenu() const;
    FolderSwitcher *folderSwitcher() const;
    EditHistory *editHistory() const { return m_history; }
    LessonCommands *lessonCommands() const { return m_lessons; }
    RecoveryController *recovery() const { return m_recovery; }
    WeekControls *weekControls() const { return m_weeks; }
    RoomCheckCommand *roomCheck() const { return m_rooms; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createGrid();
    void createCommands();
    void createEditMenu();
    void createTimer();
    void createFolders();
    Outcome Form_Load(const QString &folder);
    void placeOnScreen();
    void decorate();
    void MS_DblClick();
    void Timer1_Timer();

    GroupTimetable *m_group = nullptr;
    QWidget *m_client = nullptr;
    FlexGrid *MS = nullptr;
    QTimer *Timer1 = nullptr;
    WindowCommands *m_commands = nullptr; // the menu and the buttons of the four commands
    FileCommands *m_files = nullptr;
    StatusLine *lblstatus = nullptr;
    TodayHighlighter *m_today = nullptr;

    // The dialog, its entry result and the edit target's column.
    std::unique_ptr<LessonHandOff> m_handOff;
    QPointer<frmAbout> m_about;
    EditHistory *m_history = nullptr;
    LessonCommands *m_lessons = nullptr;
    std::function<void()> m_exit;
    RecoveryController *m_recovery = nullptr;
    std::unique_ptr<SaveCommand> m_save;
    std::unique_ptr<ClearCommand> m_clear;
    WeekControls *m_weeks = nullptr;
    RoomCheckCommand *m_rooms = nullptr;
};
