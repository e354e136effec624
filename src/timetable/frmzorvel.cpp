#include "timetable/frmzorvel.h"

#include "about/frmAbout.h"
#include "entry/CountRule.h"
#include "entry/frmpr.h"
#include "shared/AppFont.h"
#include "shared/AppIcons.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"
#include "shared/ItemFile.h"
#include "shared/Twips.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

frmzorvel::frmzorvel(QWidget *parent)
    : QMainWindow(parent)
    , m_exit([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("frmzorvel"));
    setWindowTitle(QStringLiteral("Зорвел"));

    // The controls keep their places whatever the window's size: no layout.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    MS = new FlexGrid(TimetableLayout::rows, TimetableLayout::cols, TimetableLayout::fixedRows,
                      TimetableLayout::fixedCols, m_client);
    MS->setObjectName(QStringLiteral("MS"));
    MS->setFont(AppFont::classic());
    MS->setGeometry(Twips::rect(0, 1200, 16935, 2415));
    MS->fitRowsToHeight();

    struct ButtonPlace {
        QPushButton **button;
        const char *name;
        int left;
        QString accessibleName;
    };
    const ButtonPlace buttons[] = {
        {&cmdsave, "cmdsave", 960, QStringLiteral("Сохранить")},
        {&cmdclear, "cmdclear", 1680, QStringLiteral("Очистить")},
        {&cmdabout, "cmdabout", 2520, QStringLiteral("О программе")},
        {&cmdend, "cmdend", 3360, QStringLiteral("Выход")},
    };
    for (const ButtonPlace &place : buttons) {
        auto *button = new QPushButton(m_client);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(Twips::rect(place.left, 240, 735, 735));
        button->setIconSize(QSize(32, 32));
        button->setAccessibleName(place.accessibleName);
        button->setAutoDefault(false);
        *place.button = button;
    }
    connect(cmdsave, &QPushButton::clicked, this, [this] { prosave(); });
    connect(cmdclear, &QPushButton::clicked, this, [this] { proclear(); });
    connect(cmdabout, &QPushButton::clicked, this, [this] { proabout(); });
    connect(cmdend, &QPushButton::clicked, this, [this] { proend(); });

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

    // The poll that takes the entry dialog's answer. It runs only while a dialog is open or
    // an answer waits, so an idle editor does not wake a thousand times a second.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(MS, &FlexGrid::dblClick, this, [this] { MS_DblClick(); });

    setTabOrder(MS, cmdsave);
    setTabOrder(cmdsave, cmdclear);
    setTabOrder(cmdclear, cmdend);
    setTabOrder(cmdend, cmdabout);

    Form_Load();
    placeOnScreen();
    MS->setFocus();

    // The pictures are drawn from SVG, which costs more than the whole first frame of the
    // timetable: they come right after it.
    MS->viewport()->installEventFilter(this);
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
    // The dialogs have no owner; they end with the program.
    delete m_entry.data();
    delete m_about.data();
}

frmpr *frmzorvel::entryDialog() const
{
    return m_entry.data();
}

frmAbout *frmzorvel::aboutBox() const
{
    return m_about.data();
}

void frmzorvel::setExitHandler(std::function<void()> handler)
{
    m_exit = std::move(handler);
}

void frmzorvel::Form_Load()
{
    py = 1;
    const TimetableFile::Loaded loaded = TimetableFile::load(TimetableFile::fileName());
    for (int k = 0; k < TimetableLayout::cols; ++k) {
        for (int j = 0; j < TimetableLayout::rows; ++j) {
            MS->setCol(k);
            MS->setRow(j);
            MS->setCellAlignment(4);
            MS->setText(loaded.items.at(TimetableLayout::itemIndex(k, j)));
        }
    }
    for (int k = 0; k < TimetableLayout::cols; ++k)
        MS->setColWidth(k, TimetableLayout::colWidthTwips(k));

    m_encoding = loaded.encoding;
    const QString where = FileReason::path(TimetableFile::fileName());
    QString report;
    switch (loaded.status) {
    case ItemFile::Status::Missing:
        report = QStringLiteral("Файл расписания %1 не найден.\n"
                                "Начато новое расписание; файл будет создан при сохранении.")
                     .arg(where);
        break;
    case ItemFile::Status::Unreadable:
        m_replaceUnread = true;
        report = loaded.reason + QStringLiteral("\nНачато новое расписание.");
        break;
    case ItemFile::Status::Read:
        if (loaded.itemsRead < TimetableLayout::cells) {
            report = QStringLiteral("Файл расписания %1 неполный: прочитано строк %2 из %3.\n"
                                    "Недостающие ячейки оставлены пустыми.")
                         .arg(where)
                         .arg(loaded.itemsRead)
                         .arg(TimetableLayout::cells);
        }
        break;
    }
    // The report waits until the window is on screen, so the box stands over it.
    if (!report.isEmpty())
        QTimer::singleShot(0, this, [report] { Boxes::error(report); });
}

void frmzorvel::placeOnScreen()
{
    // The client area below the menu bar is 16875 x 5625 twips; its top-left corner goes to
    // 900, 5100 twips on the screen, or as far up and left as a small screen needs.
    const int menuHeight = menuBar()->sizeHint().height();
    QRect frame(Twips::toPixels(900), Twips::toPixels(5100) - menuHeight, Twips::toPixels(16875),
                Twips::toPixels(5625) + menuHeight);
    resize(frame.size());
    if (const QScreen *screen = this->screen())
        frame = WindowPlacement::onScreen(frame, screen->availableGeometry());
    setGeometry(frame);
}

void frmzorvel::prosave()
{
    QStringList items;
    items.reserve(TimetableLayout::cells);
    for (int k = 0; k < TimetableLayout::cols; ++k) {
        for (int j = 0; j < TimetableLayout::rows; ++j) {
            MS->setCol(k);
            MS->setRow(j);
            items.append(MS->text());
        }
    }
    const QString where = FileReason::path(TimetableFile::fileName());
    if (m_replaceUnread && !Boxes::ask(QStringLiteral("Файл %1 не удалось прочитать при запуске.\n"
                                                      "Заменить его текущим расписанием?")
                                           .arg(where))) {
        return;
    }
    const Outcome written = TimetableFile::save(TimetableFile::fileName(), items, m_encoding);
    if (!written.ok()) {
        Boxes::error(written.reason() + QStringLiteral("\nРасписание на диске не изменено."));
        return;
    }
    m_replaceUnread = false;
    Boxes::saved();
}

void frmzorvel::proclear()
{
    for (int k = TimetableLayout::fixedCols; k < TimetableLayout::cols; ++k) {
        for (int j = TimetableLayout::firstSlot; j <= TimetableLayout::lastSlot; ++j) {
            MS->setCol(k);
            MS->setRow(j);
            MS->setText(QString());
        }
    }
    Boxes::cleared();
}

void frmzorvel::proabout()
{
    if (!m_about)
        m_about = new frmAbout(nullptr);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void frmzorvel::proend()
{
    if (Boxes::askExit())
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
    if (m_result.otv == -1)
        Timer1_Timer();
    if (TimetableLayout::isSubjectCell(col, row))
        openEntry(col, row);
}

void frmzorvel::openEntry(int col, int row)
{
    // Every lesson gets a freshly loaded dialog: its lists are read again.
    if (!m_entry || !m_entry->isVisible())
        m_entry = new frmpr(m_result, py, this);
    QLabel *lbl = m_entry->lbl();
    lbl->setText(QString());
    MS->setCol(col);
    MS->setRow(0);
    lbl->setText(MS->text());
    MS->setCol(0);
    MS->setRow(row);
    lbl->setText(lbl->text() + QStringLiteral(" ") + CountRule::signedNumber(row) +
                 QStringLiteral(" пара"));
    setEnabled(false);
    // No owner, but the window manager keeps the dialog above the window it is bound for:
    // a dialog lost behind a disabled window looks like a frozen program.
    m_entry->winId();
    if (QWindow *handle = m_entry->windowHandle())
        handle->setTransientParent(windowHandle());
    m_entry->show();
    m_entry->raise();
    m_entry->activateWindow();
    py = qint16(row);
    px = qint16(col);
    Timer1->start();
}

void frmzorvel::Timer1_Timer()
{
    if (m_result.otv != -1) {
        if (!m_entry || !m_entry->isVisible())
            Timer1->stop(); // the dialog was left without an answer
        return;
    }
    for (int i = 0; i < int(m_result.kolvo) && py + i <= TimetableLayout::lastSlot; ++i) {
        MS->setCol(px);
        MS->setRow(py + i);
        MS->setText(m_result.pr + QStringLiteral(" - ") + m_result.tip);
        MS->setCol(px + 1);
        MS->setText(m_result.aud);
    }
    m_result.otv = 0;
    if (m_entry && m_entry->isVisible())
        m_entry->close();
    Timer1->stop();
}
