// The undo history: every kind of edit is one step that gives back exactly the texts it
// replaced, the Правка menu names the steps, and a load or a save sets where the history starts
// and what counts as saved.
#include "support/EntryHands.h"
#include "support/GridHands.h"
#include "support/SampleWindow.h"
#include "support/ScratchFolder.h"

#include "edit/CellsStep.h"
#include "edit/EditHistory.h"
#include "folders/FolderSwitcher.h"
#include "shared/Boxes.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoAndRedoGiveBackTheTexts_data();
    void undoAndRedoGiveBackTheTexts();
    void editMenuHoldsTheCommands();
    void menuNamesTheSteps_data();
    void menuNamesTheSteps();
    void loadStartsTheHistoryAfresh();
    void saveMarksTheCleanState_data();
    void saveMarksTheCleanState();
    void historyKeepsAThousandSteps_data();
    void historyKeepsAThousandSteps();
    void historyKeepsItsTextsWithinALimit();

private:
    void edit(const QString &how);
    void writeLesson(int col, int row, const QString &subject, const QString &type,
                     const QString &room, const QString &count);
    void keys(const char *sequence)
    {
        QTest::keySequence(m_sample->window(), QKeySequence(QLatin1String(sequence)));
    }
    QAction *action(const char *name) const
    {
        return m_sample->window()->findChild<QAction *>(QLatin1String(name));
    }
    FlexGrid *grid() const { return m_sample->window()->grid(); }
    QUndoStack *stack() const { return m_sample->window()->editHistory()->stack(); }

    std::unique_ptr<SampleWindow> m_sample;
};

void UndoTest::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void UndoTest::cleanup()
{
    m_sample.reset();
}

void UndoTest::writeLesson(int col, int row, const QString &subject, const QString &type,
                           const QString &room, const QString &count)
{
    EntryHands::writeLesson(m_sample->window(), col, row, subject, type, room, count);
    // A window manager gives the focus back to the window the dialog stood over; offscreen
    // nobody does, and the keys that follow go to the active window.
    m_sample->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_sample->window()));
}

// Each edit as the user makes it, on the sample week.
void UndoTest::edit(const QString &how)
{
    if (how == QStringLiteral("lesson Физика")) {
        writeLesson(2, 3, QStringLiteral("Физика"), QStringLiteral("лекция"), QStringLiteral("101"),
                    QStringLiteral("1"));
    } else if (how == QStringLiteral("lesson Химия")) {
        // Two slots, the first over Monday's slot 4 lesson.
        writeLesson(4, 5, QStringLiteral("Химия"), QStringLiteral("практика"),
                    QStringLiteral("305"), QStringLiteral("2"));
    } else if (how == QStringLiteral("lesson R&D")) {
        writeLesson(2, 4, QStringLiteral("R&D"), QStringLiteral("семинар"), QString(),
                    QStringLiteral("1"));
    } else if (how == QStringLiteral("clear")) {
        action("mnuclear")->trigger();
    } else if (how == QStringLiteral("delete")) {
        GridHands::click(grid(), 4, 2);
        QTest::keyClick(grid(), Qt::Key_Delete);
    } else if (how == QStringLiteral("cut")) {
        GridHands::click(grid(), 7, 2);
        keys("Ctrl+X");
    } else if (how == QStringLiteral("paste")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Химия - лекция\t305"));
        GridHands::click(grid(), 14, 6);
        keys("Ctrl+V");
    } else if (how == QStringLiteral("move")) {
        QVERIFY(GridHands::drop(grid(), 2, 1, 4, 1)); // onto Tuesday's slot 1 lesson
    } else if (how == QStringLiteral("drag copy")) {
        QVERIFY(GridHands::drop(grid(), 12, 1, 15, 6, Qt::ControlModifier));
    } else if (how == QStringLiteral("undo")) {
        keys("Ctrl+Z");
    } else if (how == QStringLiteral("redo")) {
        keys("Ctrl+Y");
    } else {
        QFAIL(qPrintable(QStringLiteral("no such edit: ") + how));
    }
}

void UndoTest::undoAndRedoGiveBackTheTexts_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("redoKeys");

    QTest::newRow("a lesson of two slots") << "lesson Химия"
                                           << "Ctrl+Y";
    QTest::newRow("the clear") << "clear"
                               << "Ctrl+Shift+Z";
    QTest::newRow("a delete") << "delete"
                              << "Ctrl+Y";
    QTest::newRow("a cut") << "cut"
                           << "Ctrl+Shift+Z";
    QTest::newRow("a paste") << "paste"
                             << "Ctrl+Y";
    QTest::newRow("a move onto a lesson") << "move"
                                          << "Ctrl+Shift+Z";
    QTest::newRow("a copy by drag") << "drag copy"
                                    << "Ctrl+Y";
}

void UndoTest::undoAndRedoGiveBackTheTexts()
{
    QFETCH(QString, how);
    QFETCH(QString, redoKeys);
    const Week before = grid()->week();

    edit(how);
    const Week after = grid()->week();
    QVERIFY(after != before);
    QCOMPARE(stack()->count(), 1);

    keys("Ctrl+Z");
    QCOMPARE(grid()->week().items(), before.items());
    for (int row = 0; row < TimetableLayout::rows; ++row) {
        for (int col = 0; col < TimetableLayout::cols; ++col)
            QCOMPARE(
                Qt::Alignment(grid()->model()->index(row, col).data(Qt::TextAlignmentRole).toInt()),
                Qt::AlignCenter);
    }
    keys("Ctrl+Z"); // nothing more to undo
    QCOMPARE(grid()->week().items(), before.items());

    QTest::keySequence(m_sample->window(), QKeySequence(redoKeys));
    QCOMPARE(grid()->week().items(), after.items());
    QTest::keySequence(m_sample->window(), QKeySequence(redoKeys)); // nothing more to redo
    QCOMPARE(grid()->week().items(), after.items());
    QCOMPARE(stack()->count(), 1); // undo and redo take no steps of their own
}

void UndoTest::editMenuHoldsTheCommands()
{
    const QList<QAction *> menus = m_sample->window()->menuBar()->actions();
    QCOMPARE(menus.first()->text(), QStringLiteral("&Меню"));
    // "&Неделя" stands right of it.
    QAction *edit = menus.at(menus.size() - 2);
    QCOMPARE(edit->text(), QStringLiteral("&Правка"));
    QCOMPARE(edit->menu()->objectName(), QStringLiteral("mnuedit"));
    QStringList texts;
    QStringList names;
    QList<QList<QKeySequence>> shortcuts;
    for (QAction *item : edit->menu()->actions()) {
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        names << item->objectName();
        shortcuts << item->shortcuts();
    }
    QCOMPARE(
        texts,
        QStringList({QStringLiteral("Отменить"), QStringLiteral("Повторить"), QStringLiteral("-"),
                     QStringLiteral("Вырезать занятие"), QStringLiteral("Копировать занятие"),
                     QStringLiteral("Вставить занятие"), QStringLiteral("Удалить занятие"),
                     QStringLiteral("-"), QStringLiteral("Списки…")}));
    QCOMPARE(names, QStringList({QStringLiteral("mnuundo"), QStringLiteral("mnuredo"),
                                 QStringLiteral("mnupus3"), QStringLiteral("mnucut"),
                                 QStringLiteral("mnucopy"), QStringLiteral("mnupaste"),
                                 QStringLiteral("mnudelete"), QStringLiteral("mnupus4"),
                                 QStringLiteral("mnulists")}));
    // Each command's keys are tst_keys's; here only which commands have some.
    QList<bool> keyed;
    for (const QList<QKeySequence> &keys : std::as_const(shortcuts))
        keyed << !keys.isEmpty();
    QCOMPARE(keyed, QList<bool>({true, true, false, true, true, true, true, false, false}));
}

void UndoTest::menuNamesTheSteps_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("undoText"); // the menu's text; plain when disabled
    QTest::addColumn<QString>("redoText");

    const auto edits = [](std::initializer_list<const char *> names) {
        QStringList list;
        for (const char *name : names)
            list << QString::fromUtf8(name);
        return list;
    };
    const QString undo = QStringLiteral("Отменить: ");
    const QString redo = QStringLiteral("Повторить: ");
    const QString physics = QStringLiteral("занятие «Физика - лекция», Понедельник 3 пара");
    const QString chemistry = QStringLiteral("занятие «Химия - практика», Вторник 5–6 пары");
    QTest::newRow("nothing done") << edits({}) << "Отменить"
                                  << "Повторить";
    QTest::newRow("a lesson") << edits({"lesson Физика"}) << undo + physics << "Повторить";
    QTest::newRow("a lesson undone")
        << edits({"lesson Физика", "undo"}) << "Отменить" << redo + physics;
    QTest::newRow("undone and redone")
        << edits({"lesson Физика", "undo", "redo"}) << undo + physics << "Повторить";
    QTest::newRow("the second of two undone")
        << edits({"lesson Физика", "lesson Химия", "undo"}) << undo + physics << redo + chemistry;
    QTest::newRow("a new edit drops what could be redone")
        << edits({"lesson Физика", "undo", "clear"}) << "Отменить: очистка"
        << "Повторить";
    QTest::newRow("a delete") << edits({"delete"})
                              << "Отменить: удаление занятия «Физика - лаб.», Вторник 2 пара"
                              << "Повторить";
    QTest::newRow("a move") << edits({"move"})
                            << "Отменить: перенос занятия «Мат. анализ - лекция», Понедельник 1 "
                               "пара → Вторник 1 пара"
                            << "Повторить";
    // A menu takes "&" for an access key: the name shows it as written.
    QTest::newRow("an ampersand") << edits({"lesson R&D"})
                                  << "Отменить: занятие «R&&D - семинар», Понедельник 4 пара"
                                  << "Повторить";
}

void UndoTest::menuNamesTheSteps()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, undoText);
    QFETCH(QString, redoText);

    for (const QString &how : edits)
        edit(how);

    QCOMPARE(action("mnuundo")->text(), undoText);
    QCOMPARE(action("mnuundo")->isEnabled(), undoText.contains(QLatin1Char(':')));
    QCOMPARE(action("mnuredo")->text(), redoText);
    QCOMPARE(action("mnuredo")->isEnabled(), redoText.contains(QLatin1Char(':')));
}

// Opening another timetable is a load too: edits before it cannot be undone into it.
void UndoTest::loadStartsTheHistoryAfresh()
{
    QCOMPARE(stack()->count(), 0); // the window's own load is no step
    QVERIFY(stack()->isClean());
    edit(QStringLiteral("delete"));
    edit(QStringLiteral("clear"));
    QTemporaryDir other; // a group with no file.txt yet: a new timetable
    QVERIFY(other.isValid());
    m_sample->boxes()->answer(Boxes::No); // the edits are given up

    QVERIFY(m_sample->window()->folderSwitcher()->open(other.path()));

    QCOMPARE(stack()->count(), 0);
    QVERIFY(stack()->isClean());
    QVERIFY(!action("mnuundo")->isEnabled());
    QCOMPARE(action("mnuundo")->text(), QStringLiteral("Отменить"));
    keys("Ctrl+Z");
    QCOMPARE(grid()->week(), Week::newTimetable());
}

void UndoTest::saveMarksTheCleanState_data()
{
    QTest::addColumn<bool>("saveFails");
    QTest::newRow("saved") << false;
    // A folder where the file should be: the save fails and nothing counts as saved.
    QTest::newRow("the save fails") << true;
}

void UndoTest::saveMarksTheCleanState()
{
    QFETCH(bool, saveFails);
    edit(QStringLiteral("delete"));
    QVERIFY(!stack()->isClean());
    if (saveFails) {
        QVERIFY(QFile::remove(m_sample->dir()->file(QStringLiteral("file.txt"))));
        QVERIFY(QDir(m_sample->dir()->path()).mkdir(QStringLiteral("file.txt")));
    }

    action("mnusave")->trigger();

    QCOMPARE(m_sample->boxes()->last().text == QStringLiteral("Сохранено"), !saveFails);
    QCOMPARE(stack()->isClean(), !saveFails);
    keys("Ctrl+Z"); // back to the state loaded
    QCOMPARE(stack()->isClean(), saveFails);
    keys("Ctrl+Y");
    QCOMPARE(stack()->isClean(), !saveFails);
}

void UndoTest::historyKeepsAThousandSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("oldest"); // the text all undos lead back to
    QTest::newRow("a thousand: all undone") << 1000 << "Мат. анализ - лекция";
    QTest::newRow("one more: the first is gone") << 1001 << "шаг 1";
}

void UndoTest::historyKeepsAThousandSteps()
{
    QFETCH(int, steps);
    QFETCH(QString, oldest);
    QVERIFY(EditHistory::stepLimit >= 1000);
    for (int i = 1; i <= steps; ++i) {
        grid()->applyChanges({CellEdit{2, 1, QStringLiteral("шаг %1").arg(i)}}, ChangeKind::Lesson);
    }
    QCOMPARE(stack()->count(), 1000);
    QCOMPARE(action("mnuundo")->text(),
             QStringLiteral("Отменить: занятие «шаг %1», Понедельник 1 пара").arg(steps));

    int undone = 0;
    while (stack()->canUndo()) {
        m_sample->window()->editHistory()->undo();
        ++undone;
    }

    QCOMPARE(undone, 1000);
    QCOMPARE(grid()->week().text(2, 1), oldest);
    QCOMPARE(action("mnuredo")->text(),
             QStringLiteral("Повторить: занятие «шаг %1», Понедельник 1 пара").arg(steps - 999));
}

// Pastes of a large text: a thousand steps of a megabyte would hold gigabytes. The oldest steps
// go once their texts pass the limit; the newest are undone and redone as ever, and the menu
// names them.
void UndoTest::historyKeepsItsTextsWithinALimit()
{
    // Two texts, shared by every step that holds them: the test itself stays small.
    const QString first(1 << 20, QChar(u'а'));
    const QString second = QStringLiteral("б") + first.mid(1);
    const int pastes = 300; // 4 MB of texts each, counted as the user's edits would cost
    for (int i = 0; i < pastes; ++i)
        grid()->applyChanges({CellEdit{2, 1, i % 2 ? first : second}}, ChangeKind::Paste);

    qsizetype held = 0;
    for (int i = 0; i < stack()->count(); ++i) {
        for (const CellChange &cell : static_cast<const CellsStep *>(stack()->command(i))->cells())
            held += (cell.oldText.size() + cell.newText.size()) * qsizetype(sizeof(QChar));
    }
    QVERIFY2(held <= qsizetype(256) * 1024 * 1024, qPrintable(QString::number(held)));
    QVERIFY(stack()->count() >= 32);
    QVERIFY(stack()->count() < pastes);
    QCOMPARE(action("mnuundo")->text(), QStringLiteral("Отменить: ") + stack()->undoText());
    QVERIFY(action("mnuundo")->isEnabled());
    QVERIFY(!action("mnuredo")->isEnabled());

    const int kept = stack()->count();
    for (int i = 0; i < kept; ++i)
        m_sample->window()->editHistory()->undo();
    QVERIFY(!stack()->canUndo());
    QVERIFY(!action("mnuundo")->isEnabled());
    QCOMPARE(action("mnuredo")->text(), QStringLiteral("Повторить: ") + stack()->redoText());
    // Each undo gave back the text before its step: the oldest kept step's.
    QCOMPARE(grid()->week().text(2, 1), (pastes - kept) % 2 ? second : first);
    QVERIFY(!stack()->isClean()); // the state loaded went with the oldest steps
    for (int i = 0; i < kept; ++i)
        m_sample->window()->editHistory()->redo();
    QCOMPARE(grid()->week().text(2, 1), (pastes - 1) % 2 ? first : second);
}

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
