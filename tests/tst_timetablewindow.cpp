// The timetable window's layout and its four commands, from buttons and from the menu.
#include "about/frmAbout.h"
#include "colours/SubjectPalette.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/StatusLine.h"
#include "timetable/TimetableLayout.h"
#include "timetable/WindowPlacement.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

class TimetableWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutFollowsTheDesign();
    void menuHoldsTheCommands();
    void tabOrderStartsInTheGrid();
    void commandBehavesAlikeFromButtonAndMenu_data();
    void commandBehavesAlikeFromButtonAndMenu();
    void exitNoChangesNothing();
    void exitYesEndsWithoutSaving();
    void aboutIsOneBoxThatLeavesTheWindowUsable();
    void closingTheWindowFollowsTheQuitRule_data();
    void closingTheWindowFollowsTheQuitRule();
    void resizingMovesNothing();
    void idleWindowRunsNoTimer();
    void windowStaysOnItsScreen();
    void buttonsNameTheirCommandAndKey_data();
    void buttonsNameTheirCommandAndKey();
    void statusLineIsReadable_data();
    void statusLineIsReadable();
    void smallScreenKeepsTheCornerOnScreen_data();
    void smallScreenKeepsTheCornerOnScreen();

private:
    QPushButton *button(const char *name) const
    {
        return m_w->findChild<QPushButton *>(QLatin1String(name));
    }
    QAction *action(const char *name) const
    {
        return m_w->findChild<QAction *>(QLatin1String(name));
    }

    // Every test starts in a working folder of its own, seeded from the sample week, with the
    // boxes answered by script and the window made, not yet shown.
    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_w;
};

void TimetableWindowTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    m_dir->seedFromSample();
    m_boxes = std::make_unique<BoxScript>();
    m_w = std::make_unique<frmzorvel>();
}

void TimetableWindowTest::cleanup()
{
    m_w.reset();
    m_boxes.reset();
    m_dir.reset();
}

void TimetableWindowTest::layoutFollowsTheDesign()
{
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    QCOMPARE(m_w->windowTitle(), QStringLiteral("Зорвел"));
    QCOMPARE(m_w->centralWidget()->size(), QSize(1125, 375));
    QCOMPARE(m_w->size(), QSize(1125, 375 + m_w->menuBar()->height()));
    QTRY_VERIFY(!m_w->windowIcon().isNull()); // the pictures come after the first frame

    struct Expected {
        const char *name;
        QRect place;
        QString accessible;
    };
    const Expected buttons[] = {
        {"cmdsave", QRect(64, 16, 49, 49), QStringLiteral("Сохранить")},
        {"cmdclear", QRect(112, 16, 49, 49), QStringLiteral("Очистить")},
        {"cmdabout", QRect(168, 16, 49, 49), QStringLiteral("О программе")},
        {"cmdend", QRect(224, 16, 49, 49), QStringLiteral("Выход")},
    };
    for (const Expected &e : buttons) {
        QPushButton *b = button(e.name);
        QVERIFY2(b, e.name);
        QCOMPARE(b->geometry(), e.place);
        QVERIFY(b->text().isEmpty());
        QTRY_VERIFY(!b->icon().isNull());
        QCOMPARE(b->accessibleName(), e.accessible);
    }
    QCOMPARE(m_w->grid()->objectName(), QStringLiteral("MS"));
    QCOMPARE(m_w->grid()->geometry(), QRect(0, 80, 1129, 161));
    QCOMPARE(m_w->timer()->interval(), 1);
}

void TimetableWindowTest::menuHoldsTheCommands()
{
    // "&Меню" comes first; the menus to its right are tested with their commands.
    const QList<QAction *> menus = m_w->menuBar()->actions();
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus.first()->text(), QStringLiteral("&Меню"));
    QCOMPARE(menus.at(1)->text(), QStringLiteral("&Файл"));
    QCOMPARE(menus.at(2)->text(), QStringLiteral("&Правка"));
    QCOMPARE(menus.at(3)->text(), QStringLiteral("&Неделя"));
    const QList<QAction *> items = menus.first()->menu()->actions();
    QStringList texts;
    QStringList names;
    for (QAction *item : items) {
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        names << item->objectName();
    }
    QCOMPARE(texts, QStringList({QStringLiteral("&Сохранить"), QStringLiteral("&Очистить"),
                                 QStringLiteral("-"), QStringLiteral("О &программе"),
                                 QStringLiteral("-"), QStringLiteral("&Выход")}));
    QCOMPARE(names, QStringList({QStringLiteral("mnusave"), QStringLiteral("mnuclear"),
                                 QStringLiteral("mnupus2"), QStringLiteral("mnuabout"),
                                 QStringLiteral("mnupus1"), QStringLiteral("mnuend")}));
    QCOMPARE(action("mnusave")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(action("mnuend")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TimetableWindowTest::tabOrderStartsInTheGrid()
{
    m_w->show();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QCOMPARE(QApplication::focusWidget(), m_w->grid());
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({QStringLiteral("MS"), QStringLiteral("cmdsave"),
                                 QStringLiteral("cmdclear"), QStringLiteral("cmdend"),
                                 QStringLiteral("cmdabout")}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("MS"));
}

void TimetableWindowTest::commandBehavesAlikeFromButtonAndMenu_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("fileChanges");
    QTest::addColumn<bool>("slotsCleared");
    QTest::addColumn<bool>("aboutOpen");
    QTest::newRow("cmdsave") << "cmdsave"
                             << "Сохранено" << 0 << true << false << false;
    QTest::newRow("mnusave") << "mnusave"
                             << "Сохранено" << 0 << true << false << false;
    QTest::newRow("Ctrl+S") << "Ctrl+S"
                            << "Сохранено" << 0 << true << false << false;
    QTest::newRow("cmdclear") << "cmdclear"
                              << "Очищено" << 0 << false << true << false;
    QTest::newRow("mnuclear") << "mnuclear"
                              << "Очищено" << 0 << false << true << false;
    QTest::newRow("cmdabout") << "cmdabout"
                              << "" << 0 << false << false << true;
    QTest::newRow("mnuabout") << "mnuabout"
                              << "" << 0 << false << false << true;
    QTest::newRow("cmdend") << "cmdend"
                            << "Вы действительно хотите выйти?" << 4 << false << false << false;
    QTest::newRow("mnuend") << "mnuend"
                            << "Вы действительно хотите выйти?" << 4 << false << false << false;
    QTest::newRow("Ctrl+Q") << "Ctrl+Q"
                            << "Вы действительно хотите выйти?" << 4 << false << false << false;
}

void TimetableWindowTest::commandBehavesAlikeFromButtonAndMenu()
{
    QFETCH(QString, trigger);
    QFETCH(QString, box);
    QFETCH(int, buttons);
    QFETCH(bool, fileChanges);
    QFETCH(bool, slotsCleared);
    QFETCH(bool, aboutOpen);

    int exits = 0;
    m_w->setExitHandler([&exits] { ++exits; });
    m_w->show();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    // An unsaved change shows whether the command wrote the file.
    m_w->grid()->applyChanges({CellEdit{2, 5, QStringLiteral("Новая - лекция")}},
                              ChangeKind::Lesson);
    const QByteArray before = m_dir->read(QStringLiteral("file.txt"));

    if (trigger.startsWith(QLatin1String("cmd"))) {
        QTest::mouseClick(m_w->findChild<QPushButton *>(trigger), Qt::LeftButton);
    } else if (trigger.startsWith(QLatin1String("mnu"))) {
        m_w->findChild<QAction *>(trigger)->trigger();
    } else {
        QTest::keySequence(m_w.get(), QKeySequence(trigger));
    }

    if (box.isEmpty()) {
        QCOMPARE(m_boxes->count(), 0);
    } else {
        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->last().text, box);
        QCOMPARE(m_boxes->last().title, QStringLiteral("Зорвел v 0.1"));
        QCOMPARE(m_boxes->last().buttons, buttons);
    }
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")) != before, fileChanges);
    QCOMPARE(m_w->grid()->week().text(2, 5).isEmpty(), slotsCleared);
    QCOMPARE(m_w->grid()->week().text(2, 0), QStringLiteral("Понедельник"));
    QCOMPARE(m_w->aboutBox() != nullptr, aboutOpen);
    QCOMPARE(exits, 0); // the question was answered No
    QVERIFY(m_w->isEnabled());
}

void TimetableWindowTest::exitNoChangesNothing()
{
    int exits = 0;
    m_w->setExitHandler([&exits] { ++exits; });
    m_w->show();
    m_w->grid()->applyChanges({CellEdit{4, 1, QStringLiteral("несохранённое")}},
                              ChangeKind::Lesson);
    const QByteArray before = m_dir->read(QStringLiteral("file.txt"));

    m_boxes->answer(Boxes::No);
    m_w->proend();
    QCOMPARE(exits, 0);
    QVERIFY(m_w->isVisible());
    QCOMPARE(m_w->grid()->week().text(4, 1), QStringLiteral("несохранённое"));
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), before);
}

void TimetableWindowTest::exitYesEndsWithoutSaving()
{
    const QByteArray before = m_dir->read(QStringLiteral("file.txt"));
    int exits = 0;
    m_w->setExitHandler([&exits] { ++exits; });
    m_w->show();
    m_w->proabout();
    m_w->grid()->applyChanges({CellEdit{4, 1, QStringLiteral("несохранённое")}},
                              ChangeKind::Lesson);

    m_boxes->answer(Boxes::Yes);
    m_w->proend();
    QCOMPARE(exits, 1);
    QCOMPARE(m_boxes->count(), 1); // nothing more is asked
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), before);

    // The About box ends with the window that opened it.
    QPointer<frmAbout> about = m_w->aboutBox();
    QVERIFY(about);
    m_w.reset();
    QVERIFY(about.isNull());
    frmzorvel next;
    QCOMPARE(next.grid()->week().text(4, 1), QStringLiteral("Физика - лекция"));
}

void TimetableWindowTest::aboutIsOneBoxThatLeavesTheWindowUsable()
{
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    m_w->proabout();
    QPointer<frmAbout> first = m_w->aboutBox();
    QVERIFY(first && first->isVisible());
    QVERIFY(!first->parentWidget()); // no owner
    QVERIFY(!first->isModal());
    QVERIFY(m_w->isEnabled());

    m_w->proabout();
    QCOMPARE(m_w->aboutBox(), first.data());
    int boxesShown = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        boxesShown += qobject_cast<frmAbout *>(top) && !top->isHidden() ? 1 : 0;
    QCOMPARE(boxesShown, 1);

    first->close();
    QTRY_VERIFY(first.isNull());
    m_w->proabout();
    QVERIFY(m_w->aboutBox());
    QCOMPARE(m_w->aboutBox()->windowTitle(), QStringLiteral("О Зорвел"));
    QCOMPARE(m_w->aboutBox()->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Версия 0.1.0"));
}

void TimetableWindowTest::closingTheWindowFollowsTheQuitRule_data()
{
    QTest::addColumn<bool>("withAbout");
    QTest::newRow("the window alone") << false;
    QTest::newRow("an About box still open") << true;
}

void TimetableWindowTest::closingTheWindowFollowsTheQuitRule()
{
    QFETCH(bool, withAbout);
    const QByteArray before = m_dir->read(QStringLiteral("file.txt"));
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    if (withAbout)
        m_w->proabout();
    m_w->grid()->applyChanges({CellEdit{TimetableLayout::cols - 1, TimetableLayout::lastSlot,
                                        QStringLiteral("несохранённое")}},
                              ChangeKind::Lesson);

    // The real event loop decides when the program ends; a guard ends a loop that would not.
    bool stillRunning = false;
    QTimer::singleShot(0, m_w.get(), [this] { m_w->close(); });
    if (withAbout) {
        QTimer::singleShot(300, m_w.get(), [&] {
            stillRunning = true;
            m_w->aboutBox()->close();
        });
    }
    QTimer::singleShot(5000, m_w.get(), [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(stillRunning, withAbout);
    QCOMPARE(m_boxes->count(), 0); // nothing is asked
    QCOMPARE(m_dir->read(QStringLiteral("file.txt")), before);
}

void TimetableWindowTest::buttonsNameTheirCommandAndKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    QTest::newRow("cmdsave") << QStringLiteral("cmdsave") << QStringLiteral("Сохранить (Ctrl+S)");
    QTest::newRow("cmdclear") << QStringLiteral("cmdclear") << QStringLiteral("Очистить");
    QTest::newRow("cmdabout") << QStringLiteral("cmdabout") << QStringLiteral("О программе");
    QTest::newRow("cmdend") << QStringLiteral("cmdend") << QStringLiteral("Выход (Ctrl+Q)");
}

// A picture button says what it does, and the key of its menu item where there is one.
void TimetableWindowTest::buttonsNameTheirCommandAndKey()
{
    QFETCH(QString, button);
    QFETCH(QString, tip);
    QCOMPARE(m_w->findChild<QPushButton *>(button)->toolTip(), tip);
}

void TimetableWindowTest::statusLineIsReadable_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    const QPalette usual = QApplication::palette();
    QTest::newRow("the usual theme")
        << usual.color(QPalette::WindowText) << usual.color(QPalette::Window);
    QTest::newRow("a dark theme") << QColor(0xf0, 0xf0, 0xf0) << QColor(0x30, 0x30, 0x30);
    QTest::newRow("a grey theme") << QColor(0x20, 0x20, 0x20) << QColor(0xb0, 0xb0, 0xb0);
}

// The folder line is quiet, yet reads at 4.5:1 against the window behind it.
void TimetableWindowTest::statusLineIsReadable()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QPalette theme = QApplication::palette();
    theme.setColor(QPalette::WindowText, text);
    theme.setColor(QPalette::Window, background);
    QWidget window;
    window.setPalette(theme);
    StatusLine line(&window);
    const QColor shown = line.palette().color(line.foregroundRole());
    const QColor behind = window.palette().color(QPalette::Window);
    const auto rgb = [](const QColor &c) { return Rgb{quint32(c.rgb() & 0xffffff)}; };
    const double contrast = SubjectPalette::contrast(rgb(shown), rgb(behind));
    QVERIFY2(
        contrast >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3").arg(shown.name(), behind.name()).arg(contrast)));
    QVERIFY2(shown != text, "the line is as loud as the window's text");
}

void TimetableWindowTest::resizingMovesNothing()
{
    m_w->show();
    const QRect grid = m_w->grid()->geometry();
    const QRect save = button("cmdsave")->geometry();
    m_w->resize(500, 200);
    QCoreApplication::processEvents();
    QCOMPARE(m_w->grid()->geometry(), grid);
    QCOMPARE(button("cmdsave")->geometry(), save);
}

void TimetableWindowTest::idleWindowRunsNoTimer()
{
    m_w->show();
    QVERIFY(!m_w->timer()->isActive());
}

// On whatever screen the tests run, the window goes where the placement puts it for that
// screen, whole and with its corner on the screen.
void TimetableWindowTest::windowStaysOnItsScreen()
{
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    const QRect room = m_w->screen()->availableGeometry();
    const QRect wanted(60, 340 - m_w->menuBar()->height(), 1125, 375 + m_w->menuBar()->height());
    QCOMPARE(m_w->geometry(), WindowPlacement::onScreen(wanted, room));
    QVERIFY(m_w->geometry().left() <= wanted.left());
    QVERIFY(m_w->geometry().top() <= wanted.top());
    QVERIFY(m_w->frameGeometry().left() >= room.left());
    QVERIFY(m_w->frameGeometry().top() >= room.top());
    QCOMPARE(m_w->size(), wanted.size());
}

void TimetableWindowTest::smallScreenKeepsTheCornerOnScreen_data()
{
    // The window of 1125 x 395 with its menu bar asks for 60, 320; its frame adds 4 pixels at
    // the sides and the bottom and 30 for the title bar.
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("a large screen") << QRect(0, 0, 1920, 1080) << QPoint(60, 320);
    QTest::newRow("just room enough") << QRect(56, 290, 1133, 429) << QPoint(60, 320);
    QTest::newRow("one pixel too narrow") << QRect(0, 0, 1188, 719) << QPoint(59, 320);
    QTest::newRow("too narrow") << QRect(0, 0, 800, 800) << QPoint(4, 320);
    QTest::newRow("too low") << QRect(0, 0, 1280, 600) << QPoint(60, 201);
    QTest::newRow("smaller than the window, panels left and top")
        << QRect(100, 50, 800, 400) << QPoint(104, 80);
}

void TimetableWindowTest::smallScreenKeepsTheCornerOnScreen()
{
    QFETCH(QRect, room);
    QFETCH(QPoint, corner);
    const QRect placed = WindowPlacement::onScreen(QRect(60, 320, 1125, 395), room);
    QCOMPARE(placed.topLeft(), corner);
    QCOMPARE(placed.size(), QSize(1125, 395));
}

QTEST_MAIN(TimetableWindowTest)
#include "tst_timetablewindow.moc"
