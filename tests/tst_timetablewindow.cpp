// The timetable window's layout and its four commands, from buttons and from the menu.
#include "BoxScript.h"
#include "ScratchFolder.h"

#include "about/frmAbout.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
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

class TimetableWindowTest : public QObject {
    Q_OBJECT

private slots:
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
    void smallScreenKeepsTheCornerOnScreen();
};

namespace {

QPushButton *button(frmzorvel &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

QAction *action(frmzorvel &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

} // namespace

void TimetableWindowTest::layoutFollowsTheDesign()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Зорвел"));
    QCOMPARE(w.centralWidget()->size(), QSize(1125, 375));
    QCOMPARE(w.size(), QSize(1125, 375 + w.menuBar()->height()));
    QTRY_VERIFY(!w.windowIcon().isNull()); // the pictures come after the first frame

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
        QPushButton *b = button(w, e.name);
        QVERIFY2(b, e.name);
        QCOMPARE(b->geometry(), e.place);
        QVERIFY(b->text().isEmpty());
        QVERIFY(b->toolTip().isEmpty());
        QTRY_VERIFY(!b->icon().isNull());
        QCOMPARE(b->accessibleName(), e.accessible);
    }
    QCOMPARE(w.grid()->objectName(), QStringLiteral("MS"));
    QCOMPARE(w.grid()->geometry(), QRect(0, 80, 1129, 161));
    QCOMPARE(w.timer()->interval(), 1);
}

void TimetableWindowTest::menuHoldsTheCommands()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    const QList<QAction *> menus = w.menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->text(), QStringLiteral("&Меню"));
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
    QCOMPARE(action(w, "mnusave")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(action(w, "mnuend")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TimetableWindowTest::tabOrderStartsInTheGrid()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.grid());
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

    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    int exits = 0;
    w.setExitHandler([&exits] { ++exits; });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // An unsaved change shows whether the command wrote the file.
    w.grid()->applyChanges({CellEdit{2, 5, QStringLiteral("Новая - лекция")}}, ChangeKind::Lesson);
    const QByteArray before = dir.read(QStringLiteral("file.txt"));

    if (trigger.startsWith(QLatin1String("cmd"))) {
        QTest::mouseClick(w.findChild<QPushButton *>(trigger), Qt::LeftButton);
    } else if (trigger.startsWith(QLatin1String("mnu"))) {
        w.findChild<QAction *>(trigger)->trigger();
    } else {
        QTest::keySequence(&w, QKeySequence(trigger));
    }

    if (box.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, box);
        QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
        QCOMPARE(boxes.last().buttons, buttons);
    }
    QCOMPARE(dir.read(QStringLiteral("file.txt")) != before, fileChanges);
    QCOMPARE(w.grid()->item(5, 2)->text().isEmpty(), slotsCleared);
    QCOMPARE(w.grid()->item(0, 2)->text(), QStringLiteral("Понедельник"));
    QCOMPARE(w.aboutBox() != nullptr, aboutOpen);
    QCOMPARE(exits, 0); // the question was answered No
    QVERIFY(w.isEnabled());
}

void TimetableWindowTest::exitNoChangesNothing()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    int exits = 0;
    w.setExitHandler([&exits] { ++exits; });
    w.show();
    w.grid()->applyChanges({CellEdit{4, 1, QStringLiteral("несохранённое")}}, ChangeKind::Lesson);
    const QByteArray before = dir.read(QStringLiteral("file.txt"));

    boxes.answer(Boxes::No);
    w.proend();
    QCOMPARE(exits, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(w.grid()->item(1, 4)->text(), QStringLiteral("несохранённое"));
    QCOMPARE(dir.read(QStringLiteral("file.txt")), before);
}

void TimetableWindowTest::exitYesEndsWithoutSaving()
{
    ScratchFolder dir;
    dir.seedFromSample();
    const QByteArray before = dir.read(QStringLiteral("file.txt"));
    BoxScript boxes;
    auto *w = new frmzorvel;
    int exits = 0;
    w->setExitHandler([&exits] { ++exits; });
    w->show();
    w->proabout();
    w->grid()->applyChanges({CellEdit{4, 1, QStringLiteral("несохранённое")}}, ChangeKind::Lesson);

    boxes.answer(Boxes::Yes);
    w->proend();
    QCOMPARE(exits, 1);
    QCOMPARE(boxes.count(), 1); // nothing more is asked
    QCOMPARE(dir.read(QStringLiteral("file.txt")), before);

    // The About box ends with the window that opened it.
    QPointer<frmAbout> about = w->aboutBox();
    QVERIFY(about);
    delete w;
    QVERIFY(about.isNull());
    frmzorvel next;
    QCOMPARE(next.grid()->item(1, 4)->text(), QStringLiteral("Физика - лекция"));
}

void TimetableWindowTest::aboutIsOneBoxThatLeavesTheWindowUsable()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.proabout();
    QPointer<frmAbout> first = w.aboutBox();
    QVERIFY(first && first->isVisible());
    QVERIFY(!first->parentWidget()); // no owner
    QVERIFY(!first->isModal());
    QVERIFY(w.isEnabled());

    w.proabout();
    QCOMPARE(w.aboutBox(), first.data());
    int boxesShown = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        boxesShown += qobject_cast<frmAbout *>(top) && !top->isHidden() ? 1 : 0;
    QCOMPARE(boxesShown, 1);

    first->close();
    QTRY_VERIFY(first.isNull());
    w.proabout();
    QVERIFY(w.aboutBox());
    QCOMPARE(w.aboutBox()->windowTitle(), QStringLiteral("О Зорвел"));
    QCOMPARE(w.aboutBox()->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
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
    ScratchFolder dir;
    dir.seedFromSample();
    const QByteArray before = dir.read(QStringLiteral("file.txt"));
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (withAbout)
        w.proabout();
    w.grid()->applyChanges({CellEdit{TimetableLayout::cols - 1, TimetableLayout::lastSlot,
                                     QStringLiteral("несохранённое")}},
                           ChangeKind::Lesson);

    // The real event loop decides when the program ends; a guard ends a loop that would not.
    bool stillRunning = false;
    QTimer::singleShot(0, &w, [&w] { w.close(); });
    if (withAbout) {
        QTimer::singleShot(300, &w, [&] {
            stillRunning = true;
            w.aboutBox()->close();
        });
    }
    QTimer::singleShot(5000, &w, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(stillRunning, withAbout);
    QCOMPARE(boxes.count(), 0); // nothing is asked
    QCOMPARE(dir.read(QStringLiteral("file.txt")), before);
}

void TimetableWindowTest::resizingMovesNothing()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    const QRect grid = w.grid()->geometry();
    const QRect save = button(w, "cmdsave")->geometry();
    w.resize(500, 200);
    QCoreApplication::processEvents();
    QCOMPARE(w.grid()->geometry(), grid);
    QCOMPARE(button(w, "cmdsave")->geometry(), save);
}

void TimetableWindowTest::idleWindowRunsNoTimer()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(!w.timer()->isActive());
}

void TimetableWindowTest::smallScreenKeepsTheCornerOnScreen()
{
    ScratchFolder dir;
    dir.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect room = w.screen()->availableGeometry();
    const QRect wanted(60, 340 - w.menuBar()->height(), 1125, 375 + w.menuBar()->height());
    if (room.contains(wanted.adjusted(-4, -30, 4, 4))) {
        QCOMPARE(w.geometry().topLeft(), wanted.topLeft());
    } else {
        // Moved up and left only as far as needed, never off the screen's top-left corner.
        QVERIFY(w.geometry().left() <= wanted.left());
        QVERIFY(w.geometry().top() <= wanted.top());
        QVERIFY(w.frameGeometry().left() >= room.left());
        QVERIFY(w.frameGeometry().top() >= room.top());
    }
    QCOMPARE(w.size(), wanted.size());
}

QTEST_MAIN(TimetableWindowTest)
#include "tst_timetablewindow.moc"
