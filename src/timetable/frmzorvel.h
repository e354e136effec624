#pragma once

#include "entry/EntryResult.h"
#include "shared/TextEncoding.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class EditHistory;
class FlexGrid;
class LessonCommands;
class QAction;
class QMenu;
class QPushButton;
class QTimer;
class frmAbout;
class frmpr;

// The timetable window: the grid, the four commands (save, clear, About, exit) from buttons
// and a menu, and the hand-off that opens the entry dialog for a slot and writes its answer.
class frmzorvel : public QMainWindow {
    Q_OBJECT

public:
    explicit frmzorvel(QWidget *parent = nullptr);
    ~frmzorvel() override;

    // The slot row the lesson being edited starts at; the entry dialog reads it.
    qint16 py = 1;

    void prosave();
    void proclear();
    void proabout();
    void proend();

    // What ending the program does; tests replace it.
    void setExitHandler(std::function<void()> handler);

    const EntryResult &entryResult() const { return m_result; }
    frmpr *entryDialog() const;
    frmAbout *aboutBox() const;
    FlexGrid *grid() const { return MS; }
    QTimer *timer() const { return Timer1; }
    EditHistory *editHistory() const { return m_history; }
    LessonCommands *lessonCommands() const { return m_lessons; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createGrid();
    void createButtons();
    void createMenus();
    void createEditMenu();
    void createTimer();
    void Form_Load();
    void placeOnScreen();
    void decorate();
    void MS_DblClick();
    void Timer1_Timer();
    void openEntry(int col, int row);

    QWidget *m_client = nullptr;
    FlexGrid *MS = nullptr;
    QPushButton *cmdsave = nullptr;
    QPushButton *cmdclear = nullptr;
    QPushButton *cmdabout = nullptr;
    QPushButton *cmdend = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *mnumnu = nullptr;
    QAction *mnusave = nullptr;
    QAction *mnuclear = nullptr;
    QAction *mnupus2 = nullptr;
    QAction *mnuabout = nullptr;
    QAction *mnupus1 = nullptr;
    QAction *mnuend = nullptr;

    qint16 px = 0; // subject column of the lesson being edited

    EntryResult m_result;
    QPointer<frmpr> m_entry;
    QPointer<frmAbout> m_about;
    EditHistory *m_history = nullptr;
    LessonCommands *m_lessons = nullptr;
    std::function<void()> m_exit;

    // How file.txt was found at start-up, for the save and for the first message.
    TextEncoding m_encoding = TextEncoding::Cp1251;
    bool m_replaceUnread = false; // file.txt exists but could not be read: ask before a save
};
