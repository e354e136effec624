// One lesson at a time: delete, copy, cut and paste on the current slot, drag and drop between
// slots, the context menu of a slot, and none of it while the entry dialog is open.
#include "support/GridHands.h"
#include "support/SampleWindow.h"
#include "support/ScratchFolder.h"

#include "edit/EditHistory.h"
#include "edit/LessonClipboard.h"
#include "entry/frmpr.h"
#include "timetable/CellEdit.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <memory>

Q_DECLARE_METATYPE(CellEdit)

namespace {

// The sample week, lesson by lesson (subject column, room column):
//   Monday 2/3:    1 Мат. анализ - лекция 214, 2 Мат. анализ - практика 305, 4 Физкультура Зал
//   Tuesday 4/5:   1 Физика - лекция 101, 2 and 3 Физика - лаб. 12а
//   Wednesday 6/7: 2 История - лекция Акт., 3 Англ. язык - практика 409; slot 1 empty
//   Saturday 12/13: 1 Философия - семинар 220; Sunday 14/15 empty
const QString analysis = QStringLiteral("Мат. анализ - лекция");

CellEdit cell(int col, int row, const QString &text)
{
    return CellEdit{col, row, text};
}

Week changed(Week week, const QList<CellEdit> &cells)
{
    for (const CellEdit &c : cells)
        week.setText(c.col, c.row, c.text);
    return week;
}

} // namespace

class LessonCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteEmptiesTheSlot_data();
    void deleteEmptiesTheSlot();
    void copyAndCutFillTheClipboard_data();
    void copyAndCutFillTheClipboard();
    void pasteWritesTheSlot_data();
    void pasteWritesTheSlot();
    void copiedLessonPastesExactly();
    void dropMovesOrCopies_data();
    void dropMovesOrCopies();
    void dragOfAnotherGridIsRefused();
    void contextMenuActsOnTheSlot_data();
    void contextMenuActsOnTheSlot();
    void menuKeyOpensTheCurrentSlotsMenu();
    void nothingRunsWhileTheWindowTakesNoInput_data();
    void nothingRunsWhileTheWindowTakesNoInput();

private:
    void keys(const QString &sequence)
    {
        QTest::keySequence(m_fixture->window(), QKeySequence(sequence));
    }
    FlexGrid *grid() const { return m_fixture->window()->grid(); }
    QUndoStack *stack() const { return m_fixture->window()->editHistory()->stack(); }

    std::unique_ptr<SampleWindow> m_fixture;
    Week m_sample;
};

void LessonCommandsTest::init()
{
    m_fixture = std::make_unique<SampleWindow>();
    QVERIFY(m_fixture->start());
    m_sample = grid()->week();
    QGuiApplication::clipboard()->clear();
}

void LessonCommandsTest::cleanup()
{
    m_fixture.reset();
}

void LessonCommandsTest::deleteEmptiesTheSlot_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<CellEdit>>("emptied");

    QTest::newRow("Del on a subject cell")
        << int(Qt::Key_Delete) << 2 << 1 << QList<CellEdit>{cell(2, 1, {}), cell(3, 1, {})};
    QTest::newRow("Backspace on a room cell")
        << int(Qt::Key_Backspace) << 5 << 3 << QList<CellEdit>{cell(4, 3, {}), cell(5, 3, {})};
    QTest::newRow("a slot without a room")
        << int(Qt::Key_Delete) << 13 << 1 << QList<CellEdit>{cell(12, 1, {}), cell(13, 1, {})};
    QTest::newRow("a header cell") << int(Qt::Key_Delete) << 2 << 0 << QList<CellEdit>{};
    QTest::newRow("a label cell") << int(Qt::Key_Backspace) << 1 << 3 << QList<CellEdit>{};
    QTest::newRow("an empty slot") << int(Qt::Key_Delete) << 14 << 6 << QList<CellEdit>{};
}

void LessonCommandsTest::deleteEmptiesTheSlot()
{
    QFETCH(int, key);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QList<CellEdit>, emptied);
    GridHands::click(grid(), col, row);

    QTest::keyClick(grid(), Qt::Key(key));

    QCOMPARE(grid()->week().items(), changed(m_sample, emptied).items());
    QCOMPARE(stack()->count(), emptied.isEmpty() ? 0 : 1);
    // The cell the user was on stays current.
    QCOMPARE(grid()->col(), col);
    QCOMPARE(grid()->row(), row);
}

void LessonCommandsTest::copyAndCutFillTheClipboard_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("plain"); // empty: the clipboard was left alone
    QTest::addColumn<QList<CellEdit>>("emptied");

    QTest::newRow("copy from the subject cell")
        << "Ctrl+C" << 2 << 1 << "Мат. анализ - лекция\t214" << QList<CellEdit>{};
    QTest::newRow("copy from the room cell")
        << "Ctrl+C" << 7 << 3 << "Англ. язык - практика\t409" << QList<CellEdit>{};
    QTest::newRow("cut") << "Ctrl+X" << 4 << 1 << "Физика - лекция\t101"
                         << QList<CellEdit>{cell(4, 1, {}), cell(5, 1, {})};
    QTest::newRow("copy of an empty slot") << "Ctrl+C" << 6 << 1 << "" << QList<CellEdit>{};
    QTest::newRow("cut of an empty slot") << "Ctrl+X" << 6 << 1 << "" << QList<CellEdit>{};
    QTest::newRow("copy of a fixed cell") << "Ctrl+C" << 2 << 0 << "" << QList<CellEdit>{};
}

void LessonCommandsTest::copyAndCutFillTheClipboard()
{
    QFETCH(QString, keys);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, plain);
    QFETCH(QList<CellEdit>, emptied);
    const QString before = QStringLiteral("что было в буфере");
    QGuiApplication::clipboard()->setText(before);
    GridHands::click(grid(), col, row);

    this->keys(keys);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), plain.isEmpty() ? before : plain);
    QCOMPARE(data->hasFormat(LessonClipboard::mimeType), !plain.isEmpty());
    QCOMPARE(grid()->week().items(), changed(m_sample, emptied).items());
}

void LessonCommandsTest::pasteWritesTheSlot_data()
{
    QTest::addColumn<QString>("text"); // plain text on the clipboard
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<CellEdit>>("written");

    QTest::newRow("with a tab: both cells")
        << "Химия - лекция\t305" << 15 << 6
        << QList<CellEdit>{cell(14, 6, QStringLiteral("Химия - лекция")),
                           cell(15, 6, QStringLiteral("305"))};
    QTest::newRow("without a tab: the subject cell, the room stays")
        << "Химия - лекция" << 2 << 2
        << QList<CellEdit>{cell(2, 2, QStringLiteral("Химия - лекция"))};
    QTest::newRow("several lines: the first")
        << "Химия - лекция\t305\r\nФизика - лекция\t101" << 6 << 1
        << QList<CellEdit>{cell(6, 1, QStringLiteral("Химия - лекция")),
                           cell(7, 1, QStringLiteral("305"))};
    QTest::newRow("an empty room from a tab at the end")
        << "Химия - лекция\t" << 4 << 2
        << QList<CellEdit>{cell(4, 2, QStringLiteral("Химия - лекция")), cell(5, 2, {})};
    QTest::newRow("onto a header cell: nothing") << "Химия\t305" << 4 << 0 << QList<CellEdit>{};
    QTest::newRow("onto a label cell: nothing") << "Химия\t305" << 0 << 2 << QList<CellEdit>{};
    QTest::newRow("an empty first line: nothing") << "\nХимия\t305" << 14 << 1 << QList<CellEdit>{};
}

void LessonCommandsTest::pasteWritesTheSlot()
{
    QFETCH(QString, text);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QList<CellEdit>, written);
    QGuiApplication::clipboard()->setText(text);
    GridHands::click(grid(), col, row);

    keys(QStringLiteral("Ctrl+V"));

    QCOMPARE(grid()->week().items(), changed(m_sample, written).items());
    QCOMPARE(stack()->count(), written.isEmpty() ? 0 : 1);
}

// Our own form carries what plain text cannot: a tab and a line break inside a cell.
void LessonCommandsTest::copiedLessonPastesExactly()
{
    const QString subjectCell = QStringLiteral("Физика\t- лекция\nвторая часть");
    const QString room = QStringLiteral("1\t01");
    grid()->applyChanges({cell(2, 4, subjectCell), cell(3, 4, room)}, ChangeKind::Lesson);
    GridHands::click(grid(), 3, 4);
    keys(QStringLiteral("Ctrl+C"));
    GridHands::click(grid(), 14, 2);

    keys(QStringLiteral("Ctrl+V"));

    QCOMPARE(grid()->text(), subjectCell);
    QCOMPARE(grid()->week().lesson(7, 2), Lesson(subjectCell, room));
}

void LessonCommandsTest::dropMovesOrCopies_data()
{
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("taken"); // the grid accepts the drop
    QTest::addColumn<QList<CellEdit>>("written");

    QTest::newRow("move onto an empty slot")
        << 2 << 1 << 6 << 1 << false << true
        << QList<CellEdit>{cell(2, 1, {}), cell(3, 1, {}), cell(6, 1, analysis),
                           cell(7, 1, QStringLiteral("214"))};
    QTest::newRow("move from a room cell onto a room cell")
        << 3 << 1 << 15 << 6 << false << true
        << QList<CellEdit>{cell(2, 1, {}), cell(3, 1, {}), cell(14, 6, analysis),
                           cell(15, 6, QStringLiteral("214"))};
    // The lesson there is replaced; the single undo step gives back both slots.
    QTest::newRow("move onto a lesson")
        << 12 << 1 << 4 << 2 << false << true
        << QList<CellEdit>{cell(12, 1, {}), cell(13, 1, {}),
                           cell(4, 2, QStringLiteral("Философия - семинар")),
                           cell(5, 2, QStringLiteral("220"))};
    QTest::newRow("copy with Ctrl")
        << 2 << 1 << 2 << 5 << true << true
        << QList<CellEdit>{cell(2, 5, analysis), cell(3, 5, QStringLiteral("214"))};
    QTest::newRow("onto a header cell") << 2 << 1 << 4 << 0 << false << false << QList<CellEdit>{};
    QTest::newRow("onto a label cell") << 2 << 1 << 1 << 1 << false << false << QList<CellEdit>{};
    QTest::newRow("from a fixed cell") << 2 << 0 << 14 << 1 << false << false << QList<CellEdit>{};
    QTest::newRow("onto its own cell") << 2 << 1 << 2 << 1 << false << false << QList<CellEdit>{};
    QTest::newRow("onto its own room cell")
        << 2 << 1 << 3 << 1 << false << true << QList<CellEdit>{};
    QTest::newRow("an empty slot") << 14 << 1 << 2 << 1 << false << true << QList<CellEdit>{};
}

void LessonCommandsTest::dropMovesOrCopies()
{
    QFETCH(int, fromCol);
    QFETCH(int, fromRow);
    QFETCH(int, toCol);
    QFETCH(int, toRow);
    QFETCH(bool, ctrl);
    QFETCH(bool, taken);
    QFETCH(QList<CellEdit>, written);

    QCOMPARE(GridHands::drop(grid(), fromCol, fromRow, toCol, toRow,
                             ctrl ? Qt::ControlModifier : Qt::NoModifier),
             taken);

    QCOMPARE(grid()->week().items(), changed(m_sample, written).items());
    QCOMPARE(stack()->count(), written.isEmpty() ? 0 : 1);
    if (written.isEmpty())
        return;
    QCOMPARE(grid()->col(), toCol); // the slot reached is current
    QCOMPARE(grid()->row(), toRow);
    m_fixture->window()->editHistory()->undo();
    QCOMPARE(grid()->week().items(), m_sample.items());
}

// A drag from another window carries a cell of that window's timetable, not of this one.
void LessonCommandsTest::dragOfAnotherGridIsRefused()
{
    FlexGrid other(TimetableLayout::fixedRows, TimetableLayout::fixedCols);
    const std::unique_ptr<QMimeData> data(other.cellDragData(2, 1));
    const QPoint at = grid()->visualRect(grid()->model()->index(1, 6)).center();
    QDropEvent dropped(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);

    QApplication::sendEvent(grid()->viewport(), &dropped);

    QVERIFY(!dropped.isAccepted());
    QCOMPARE(grid()->week(), m_sample);
}

void LessonCommandsTest::contextMenuActsOnTheSlot_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("heading"); // of the entry dialog; empty: no menu

    QTest::newRow("a subject cell") << 4 << 2 << "Вторник  2 пара";
    QTest::newRow("a room cell opens its subject cell") << 15 << 6 << "Воскресенье  6 пара";
    QTest::newRow("a header cell") << 4 << 0 << "";
    QTest::newRow("a label cell") << 0 << 3 << "";
}

void LessonCommandsTest::contextMenuActsOnTheSlot()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, heading);
    GridHands::click(grid(), 2, 1);

    GridHands::contextMenu(grid(), col, row);

    auto *menu = grid()->findChild<QMenu *>(QStringLiteral("mnuslot"));
    QVERIFY(menu);
    if (heading.isEmpty()) {
        QVERIFY(!menu->isVisible());
        return;
    }
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *item : menu->actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(texts,
             QStringList({QStringLiteral("Изменить…"), QStringLiteral("-"),
                          QStringLiteral("Вырезать занятие"), QStringLiteral("Копировать занятие"),
                          QStringLiteral("Вставить занятие"), QStringLiteral("Удалить занятие")}));
    QCOMPARE(grid()->col(), col); // the commands act on the slot clicked
    QCOMPARE(grid()->row(), row);

    menu->actions().first()->trigger();
    menu->close();

    QVERIFY(m_fixture->window()->entryDialog());
    QCOMPARE(m_fixture->window()->entryDialog()->lbl()->text(), heading);
    QVERIFY(!m_fixture->window()->isEnabled());
    QTest::mouseClick(
        m_fixture->window()->entryDialog()->findChild<QPushButton *>(QStringLiteral("cmdotm")),
        Qt::LeftButton);
}

void LessonCommandsTest::menuKeyOpensTheCurrentSlotsMenu()
{
    GridHands::click(grid(), 6, 3);
    // The keyboard's menu event carries no cell: it stands for the current one, wherever the
    // pointer is.
    const QPoint corner = grid()->viewport()->rect().topLeft();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, corner,
                            grid()->viewport()->mapToGlobal(corner));
    QApplication::sendEvent(grid()->viewport(), &event);

    auto *menu = grid()->findChild<QMenu *>(QStringLiteral("mnuslot"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(grid()->col(), 6);
    QCOMPARE(grid()->row(), 3);
    menu->close();
}

void LessonCommandsTest::nothingRunsWhileTheWindowTakesNoInput_data()
{
    QTest::addColumn<bool>("dialog"); // false: the window is disabled with no dialog
    QTest::addColumn<QString>("keys");

    for (const bool dialog : {true, false}) {
        const char *how = dialog ? "dialog open" : "window disabled";
        for (const char *keys : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Del", "Backspace", "Ctrl+X",
                                 "Ctrl+C", "Ctrl+V"}) {
            QTest::addRow("%s, %s", how, keys) << dialog << QString::fromLatin1(keys);
        }
    }
}

void LessonCommandsTest::nothingRunsWhileTheWindowTakesNoInput()
{
    QFETCH(bool, dialog);
    QFETCH(QString, keys);
    // Something to undo and something to redo.
    GridHands::click(grid(), 2, 2);
    QTest::keyClick(grid(), Qt::Key_Delete);
    GridHands::click(grid(), 4, 3);
    QTest::keyClick(grid(), Qt::Key_Delete);
    m_fixture->window()->editHistory()->undo();
    QCOMPARE(stack()->index(), 1);
    const Week before = grid()->week();
    QGuiApplication::clipboard()->setText(QStringLiteral("Химия\t305"));
    if (dialog) {
        GridHands::doubleClick(grid(), 2, 1);
        QVERIFY(m_fixture->window()->entryDialog());
    } else {
        m_fixture->window()->setEnabled(false);
    }
    QVERIFY(!m_fixture->window()->isEnabled());

    QTest::keySequence(m_fixture->window(), QKeySequence(keys));
    QTest::keySequence(grid(), QKeySequence(keys));
    QVERIFY(!GridHands::drop(grid(), 2, 1, 6, 1));

    QCOMPARE(grid()->week(), before);
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Химия\t305"));
    if (dialog)
        QTest::mouseClick(
            m_fixture->window()->entryDialog()->findChild<QPushButton *>(QStringLiteral("cmdotm")),
            Qt::LeftButton);
}

QTEST_MAIN(LessonCommandsTest)
#include "tst_lessoncommands.moc"
