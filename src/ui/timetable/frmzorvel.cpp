#include "timetable/frmzorvel.h"

#include "about/frmAbout.h"
#include "colours/GridColours.h"
#include "colours/TodayHighlighter.h"
#include "edit/EditHistory.h"
#include "edit/EditMenu.h"
#include "edit/LessonCommands.h"
#include "folders/FileCommands.h"
#include "group/GroupTimetable.h"
#include "recovery/RecoveryController.h"
#include "rooms/RoomCheckCommand.h"
#include "shared/AppFont.h"
#include "shared/AppIcons.h"
#include "shared/Boxes.h"
#include "shared/Twips.h"
#include "timetable/ClearCommand.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridSpeech.h"
#include "timetable/LessonHandOff.h"
#include "timetable/SaveCommand.h"
#include "timetable/StatusLine.h"
#include "timetable/TimetableLayout.h"
#include "timetable/WindowCommands.h"
#include "timetable/WindowPlacement.h"
#include "week/WeekControls.h"
#include "week/WeekMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {

// The window's design, in twips.
namespace Geometry {
constexpr int clientWidth = 16875;
constexpr int clientHeight = 5625;
// Where the client area's top-left corner first stands on the screen.
constexpr int screenLeft = 900;
constexpr int screenTop = 5100;
// The grid reaches 60 past the client area's right edge.
constexpr int gridLeft = 0;
constexpr int gridTop = 1200;
constexpr int gridWidth = 16935;
constexpr int gridHeight = 2415;
} // namespace Geometry

} // namespace

frmzorvel::frmzorvel(const QString &folder, QWidget *parent)
    : QMainWindow(parent)
    , m_group(new GroupTimetable(this))
    , m_exit([] { QCoreApplication::exit(0); })
    , m_save(std::make_unique<SaveCommand>(m_group))
{
    setObjectName(QStringLiteral("frmzorvel"));
    setWindowTitle(QStringLiteral("Зорвел"));

    // The controls keep their places whatever the window's size: no layout.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    createGrid();
    createCommands();
    createEditMenu();
    createTimer();
    createFolders();

    m_commands->tabAfter(MS);

    m_recovery = new RecoveryController(m_group, this);
    m_handOff = std::make_unique<LessonHandOff>(MS, m_group, py, Timer1, this);
    const Outcome loaded = Form_Load(folder.isEmpty() ? QDir::currentPath() : folder);
    if (!loaded.ok())
        QTimer::singleShot(0, this, [loaded] { Boxes::error(loaded.reason()); });
    placeOnScreen();
    MS->setFocus();

    // The pictures are drawn from SVG, which costs more than the whole first frame of the
    // timetable: they come right after it.
    MS->viewport()->installEventFilter(this);
}

void frmzorvel::createGrid()
{
    MS = new FlexGrid(TimetableLayout::fixedRows, TimetableLayout::fixedCols, m_client);
    MS->setObjectName(QStringLiteral("MS"));
    MS->setWeekModel(&m_group->model());
    m_clear = std::make_unique<ClearCommand>(MS, m_group);
    MS->setFont(AppFont::classic());
    MS->setGeometry(Twips::rect(Geometry::gridLeft, Geometry::gridTop, Geometry::gridWidth,
                                Geometry::gridHeight));
    MS->fitRowsToHeight();
    new GridColours(MS, m_group);
    m_today = new TodayHighlighter(MS, m_group);
    new GridSpeech(MS);
    connect(MS, &FlexGrid::dblClick, this, [this] { MS_DblClick(); });
}

void frmzorvel::createCommands()
{
    WindowCommands::Handlers run;
    run.save = [this] { prosave(); };
    run.clear = [this] { proclear(); };
    run.about = [this] { proabout(); };
    run.end = [this] { proend(); };
    m_commands = new WindowCommands(menuBar(), m_client, run, this);
}

void frmzorvel::createEditMenu()
{
    m_history = new EditHistory(m_group, MS, this);
    m_lessons = new LessonCommands(MS, this);
    auto *menu = new EditMenu(menuBar(), MS, m_history, m_lessons, m_group, this);
    connect(menu, &EditMenu::changeRequested, this, [this] { MS_DblClick(); });
    m_weeks = new WeekControls(menuBar(), m_client, MS, m_group, this);
}

void frmzorvel::createTimer()
{
    // The poll that takes the entry dialog's answer. It runs only while a dialog is open or
    // an answer waits, so an idle editor does not wake a thousand times a second.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmzorvel::createFolders()
{
    lblstatus = new StatusLine(m_client);
    lblstatus->follow(m_group);
    // The week that is now changes at midnight too, with the mark of today.
    connect(m_today, &TodayHighlighter::dayChanged, lblstatus, &StatusLine::setToday);
    FileCommands::Window hooks;
    hooks.save = [this] { return prosave(); };
    hooks.keep = [this] { m_recovery->writeNow(); };
    hooks.discard = [this] { m_recovery->discard(); };
    hooks.load = [this](const QString &folder) { return Form_Load(folder); };
    m_files = new FileCommands(menuBar(), m_commands->menu()->menuAction(), m_group, hooks, this);
    // The room check opens other groups through the folder switch, so it comes after it.
    m_rooms = new RoomCheckCommand(m_group, MS, m_files->folders(), this);
    m_weeks->menu()->addAtEnd(m_rooms->action());
}

bool frmzorvel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MS->viewport() && event->type() == QEvent::Paint) {
        MS->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { decorate(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmzorvel::decorate()
{
    setWindowIcon(AppIcons::timetable());
    m_commands->decorate();
}

frmzorvel::~frmzorvel()
{
    // The About box has no owner; it ends with the program, as the entry dialog does.
    delete m_about.data();
}

const EntryResult &frmzorvel::entryResult() const
{
    return m_handOff->result();
}

frmpr *frmzorvel::entryDialog() const
{
    return m_handOff->dialog();
}

FileMenu *frmzorvel::fileMenu() const
{
    return m_files->menu();
}

FolderSwitcher *frmzorvel::folderSwitcher() const
{
    return m_files->folders();
}

frmAbout *frmzorvel::aboutBox() const
{
    return m_about.data();
}

void frmzorvel::setExitHandler(std::function<void()> handler)
{
    m_exit = std::move(handler);
}

Outcome frmzorvel::Form_Load(const QString &folder)
{
    const Outcome loaded = m_group->load(folder);
    if (!loaded.ok())
        return loaded;
    py = 1;
    // Every cell centred, in file order, as the week was read: the last cell is current.
    for (int k = 0; k < TimetableLayout::cols; ++k) {
        for (int j = 0; j < TimetableLayout::rows; ++j) {
            MS->setCol(k);
            MS->setRow(j);
            MS->setCellAlignment(FlexGrid::Centred);
        }
    }
    for (int k = 0; k < TimetableLayout::cols; ++k)
        MS->setColWidth(k, TimetableLayout::colWidthTwips(k));

    // The notes wait until the window is on screen, so the box stands over it; then, once they
    // are answered, the edits that a closed window or a crash left for this folder.
    QTimer::singleShot(0, m_recovery, [this, notes = m_group->loadNotes()] {
        for (const QString &note : notes)
            Boxes::error(note);
        m_recovery->offer();
    });
    return loaded;
}

void frmzorvel::placeOnScreen()
{
    // The client area below the menu bar is 16875 x 5625 twips; its top-left corner goes to
    // 900, 5100 twips on the screen, or as far up and left as a small screen needs.
    const int menuHeight = menuBar()->sizeHint().height();
    const QRect frame(Twips::toPixels(Geometry::screenLeft),
                      Twips::toPixels(Geometry::screenTop) - menuHeight,
                      Twips::toPixels(Geometry::clientWidth),
                      Twips::toPixels(Geometry::clientHeight) + menuHeight);
    resize(frame.size());
    const QScreen *screen = this->screen();
    setGeometry(screen ? WindowPlacement::onScreen(frame, screen->availableGeometry()) : frame);
}

bool frmzorvel::prosave()
{
    // The save walks the week in file order and leaves its last cell current.
    MS->setCol(TimetableLayout::cols - 1);
    MS->setRow(TimetableLayout::rows - 1);
    return m_save->run();
}

void frmzorvel::proclear()
{
    m_clear->run();
}

void frmzorvel::proabout()
{
    if (!m_about)
        m_about = new frmAbout(nullptr);
    m_about->showNormal(); // a minimised box comes back whole
    m_about->raise();
    m_about->activateWindow();
}

void frmzorvel::proend()
{
    if (!Boxes::askExit())
        return;
    m_recovery->writeNow(); // the exit waits for no timer: the latest edits go to disk now
    m_exit();
}

void frmzorvel::closeEvent(QCloseEvent *event)
{
    // While the entry dialog is open this window takes no input, its close box included:
    // the dialog's answer is bound for this grid.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // An open About box keeps the program running; minimised, it has no task bar button to
    // come back by, so it comes back now.
    if (m_about && m_about->isMinimized())
        m_about->showNormal();
    m_recovery->writeNow();
    QMainWindow::closeEvent(event);
}

void frmzorvel::MS_DblClick()
{
    if (!isEnabled())
        return;
    // The cell double-clicked, before anything moves the current cell.
    const int col = MS->col();
    const int row = MS->row();
    // An answer still waiting goes to the slot it was given for, before a new target is set.
    if (m_handOff->answerWaits())
        Timer1_Timer();
    if (TimetableLayout::isSubjectCell(col, row))
        m_handOff->open(col, row);
}

void frmzorvel::Timer1_Timer()
{
    m_handOff->tick();
}
