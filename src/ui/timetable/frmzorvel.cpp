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
#include "shared/AppFont.h"
#include "shared/AppIcons.h"
#include "shared/Boxes.h"
#include "shared/Twips.h"
#include "timetable/FlexGrid.h"
#include "timetable/LessonHandOff.h"
#include "timetable/SaveCommand.h"
#include "timetable/StatusLine.h"
#include "timetable/TimetableLayout.h"
#include "timetable/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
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
constexpr int buttonTop = 240;
constexpr int buttonSize = 735;
// cmdsave and cmdclear overlap by 15.
constexpr int saveLeft = 960;
constexpr int clearLeft = 1680;
constexpr int aboutLeft = 2520;
constexpr int endLeft = 3360;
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
    createMenus();
    createButtons();
    createEditMenu();
    createTimer();
    createFolders();

    setTabOrder(MS, cmdsave);
    setTabOrder(cmdsave, cmdclear);
    setTabOrder(cmdclear, cmdend);
    setTabOrder(cmdend, cmdabout);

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
    MS->setFont(AppFont::classic());
    MS->setGeometry(Twips::rect(Geometry::gridLeft, Geometry::gridTop, Geometry::gridWidth,
                                Geometry::gridHeight));
    MS->fitRowsToHeight();
    new GridColours(MS, m_group);
    new TodayHighlighter(MS, m_group);
    connect(MS, &FlexGrid::dblClick, this, [this] { MS_DblClick(); });
}

void frmzorvel::createButtons()
{
    struct ButtonPlace {
        QPushButton **button;
        const char *name;
        int left;
        QString accessibleName;
        const QAction *command; // its menu item, whose key the tool tip names
    };
    const ButtonPlace buttons[] = {
        {&cmdsave, "cmdsave", Geometry::saveLeft, QStringLiteral("Сохранить"), mnusave},
        {&cmdclear, "cmdclear", Geometry::clearLeft, QStringLiteral("Очистить"), mnuclear},
        {&cmdabout, "cmdabout", Geometry::aboutLeft, QStringLiteral("О программе"), mnuabout},
        {&cmdend, "cmdend", Geometry::endLeft, QStringLiteral("Выход"), mnuend},
    };
    for (const ButtonPlace &place : buttons) {
        auto *button = new QPushButton(m_client);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(Twips::rect(place.left, Geometry::buttonTop, Geometry::buttonSize,
                                        Geometry::buttonSize));
        button->setIconSize(QSize(32, 32));
        button->setAccessibleName(place.accessibleName);
        const QKeySequence key = place.command->shortcut();
        button->setToolTip(key.isEmpty()
                               ? place.accessibleName
                               : QStringLiteral("%1 (%2)").arg(
                                     place.accessibleName, key.toString(QKeySequence::NativeText)));
        button->setAutoDefault(false);
        *place.button = button;
    }
    connect(cmdsave, &QPushButton::clicked, this, [this] { prosave(); });
    connect(cmdclear, &QPushButton::clicked, this, [this] { proclear(); });
    connect(cmdabout, &QPushButton::clicked, this, [this] { proabout(); });
    connect(cmdend, &QPushButton::clicked, this, [this] { proend(); });
}

void frmzorvel::createMenus()
{
    mnumnu = menuBar()->addMenu(QStringLiteral("&Меню"));
    mnumnu->setObjectName(QStringLiteral("mnumnu"));
    mnusave = mnumnu->addAction(QStringLiteral("&Сохранить"));
    mnusave->setObjectName(QStringLiteral("mnusave"));
    mnusave->setShortcut(QKeySequence::Save);
    mnuclear = mnumnu->addAction(QStringLiteral("&Очистить"));
    mnuclear->setObjectName(QStringLiteral("mnuclear"));
    mnupus2 = mnumnu->addSeparator();
    mnupus2->setObjectName(QStringLiteral("mnupus2"));
    mnuabout = mnumnu->addAction(QStringLiteral("О &программе"));
    mnuabout->setObjectName(QStringLiteral("mnuabout"));
    mnupus1 = mnumnu->addSeparator();
    mnupus1->setObjectName(QStringLiteral("mnupus1"));
    mnuend = mnumnu->addAction(QStringLiteral("&Выход"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnusave, &QAction::triggered, this, [this] { prosave(); });
    connect(mnuclear, &QAction::triggered, this, [this] { proclear(); });
    connect(mnuabout, &QAction::triggered, this, [this] { proabout(); });
    connect(mnuend, &QAction::triggered, this, [this] { proend(); });
}

void frmzorvel::createEditMenu()
{
    m_history = new EditHistory(m_group, MS, this);
    m_lessons = new LessonCommands(MS, this);
    auto *menu = new EditMenu(menuBar(), MS, m_history, m_lessons, m_group, this);
    connect(menu, &EditMenu::changeRequested, this, [this] { MS_DblClick(); });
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
    FileCommands::Window hooks;
    hooks.save = [this] { return prosave(); };
    hooks.keep = [this] { m_recovery->writeNow(); };
    hooks.discard = [this] { m_recovery->discard(); };
    hooks.load = [this](const QString &folder) { return Form_Load(folder); };
    m_files = new FileCommands(menuBar(), mnumnu->menuAction(), m_group, hooks, this);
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
    cmdsave->setIcon(AppIcons::save());
    cmdclear->setIcon(AppIcons::clear());
    cmdabout->setIcon(AppIcons::about());
    cmdend->setIcon(AppIcons::stop());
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
    QList<CellEdit> emptied;
    for (int k = TimetableLayout::fixedCols; k < TimetableLayout::cols; ++k) {
        for (int j = TimetableLayout::firstSlot; j <= TimetableLayout::lastSlot; ++j)
            emptied.append(CellEdit{k, j, QString()});
    }
    MS->applyChanges(emptied, ChangeKind::Clear);
    Boxes::cleared();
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
