// The lesson hand-off: a double-click opens the entry dialog for a slot, and the poll writes
// its answer into the grid.
#include "entry/frmpr.h"
#include "support/EntryHands.h"
#include "support/GridHands.h"
#include "support/SampleWindow.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/frmzorvel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

class HandoffTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickOpensOnlyForSubjectCells_data();
    void doubleClickOpensOnlyForSubjectCells();
    void doubleClickBesideTheCellsDoesNothing();
    void keyboardOpensLikeADoubleClick_data();
    void keyboardOpensLikeADoubleClick();
    void headingNamesTheSlot_data();
    void headingNamesTheSlot();
    void okWritesTheLessonIntoItsSlots_data();
    void okWritesTheLessonIntoItsSlots();
    void cancelAndCloseBoxWriteNothing_data();
    void cancelAndCloseBoxWriteNothing();
    void secondLessonKeepsFirstAnswerUntilItsOk();
    void waitingAnswerLandsBeforeANewDoubleClick();
    void windowIgnoresItsCloseBoxWhileTheDialogIsOpen();
    void slotOpensWithItsLesson_data();
    void slotOpensWithItsLesson();
    void anotherRoomKeepsTheSubjectCell();

private:
    void doubleClick(int col, int row);
    void fill(const QString &subject, const QString &type, const QString &room,
              const QString &count);
    void press(const char *button);

    std::unique_ptr<SampleWindow> m_sample;
};

void HandoffTest::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void HandoffTest::cleanup()
{
    m_sample.reset();
}

void HandoffTest::doubleClick(int col, int row)
{
    GridHands::doubleClick(m_sample->window()->grid(), col, row);
}

void HandoffTest::fill(const QString &subject, const QString &type, const QString &room,
                       const QString &count)
{
    EntryHands::fill(m_sample->window()->entryDialog(), subject, type, room, count);
}

void HandoffTest::press(const char *button)
{
    frmpr *d = m_sample->window()->entryDialog();
    QVERIFY(d);
    QTest::mouseClick(d->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

void HandoffTest::slotOpensWithItsLesson_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("fields"); // subject, type, room as the dialog opens
    QTest::newRow("a lesson") << QStringLiteral("Физика - лекция") << QStringLiteral("305")
                              << QStringList{QStringLiteral("Физика"), QStringLiteral("лекция"),
                                             QStringLiteral("305")};
    QTest::newRow("no type, no room")
        << QStringLiteral("Физкультура") << QString()
        << QStringList{QStringLiteral("Физкультура"), QString(), QString()};
    QTest::newRow("an empty type")
        << QStringLiteral("Физика - ") << QStringLiteral("Зал")
        << QStringList{QStringLiteral("Физика"), QString(), QStringLiteral("Зал")};
    QTest::newRow("a room alone") << QString() << QStringLiteral("305")
                                  << QStringList{QString(), QString(), QStringLiteral("305")};
    QTest::newRow("an empty slot: the rows of hyphens")
        << QString() << QString()
        << QStringList{QString(88, u'-'), QString(61, u'-'), QString(13, u'-')};
}

// A slot that holds a lesson opens with it, and OK with nothing touched leaves the slot as it
// was; an empty slot opens with the rows of hyphens, as ever.
void HandoffTest::slotOpensWithItsLesson()
{
    QFETCH(QString, cell);
    QFETCH(QString, room);
    QFETCH(QStringList, fields);
    constexpr int col = 4; // Tuesday, slot 5
    constexpr int row = 5;
    FlexGrid *grid = m_sample->window()->grid();
    grid->applyChanges({CellEdit{col, row, cell}, CellEdit{col + 1, row, room}}, ChangeKind::Paste);

    doubleClick(col, row);
    frmpr *d = m_sample->window()->entryDialog();
    QVERIFY(d);
    QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cmbpr"))->currentText(), fields.at(0));
    QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cmbtip"))->currentText(), fields.at(1));
    QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cmbaud"))->currentText(), fields.at(2));
    QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("txtkol"))->text(), QStringLiteral("1"));
    if (cell.isEmpty() && room.isEmpty())
        return; // an untouched OK there writes the hyphens, as the dialog always has
    press("cmdOK");
    QTRY_VERIFY(!m_sample->window()->timer()->isActive());
    QCOMPARE(grid->week().text(col, row), cell);
    QCOMPARE(grid->week().text(col + 1, row), room);
    QCOMPARE(grid->week().text(col, row + 1), QString()); // slot 6 untouched
}

void HandoffTest::anotherRoomKeepsTheSubjectCell()
{
    FlexGrid *grid = m_sample->window()->grid();
    grid->applyChanges({CellEdit{4, 5, QStringLiteral("Физкультура")}, CellEdit{5, 5, QString()}},
                       ChangeKind::Paste);
    doubleClick(4, 5);
    frmpr *d = m_sample->window()->entryDialog();
    QVERIFY(d);
    d->findChild<QComboBox *>(QStringLiteral("cmbaud"))->setEditText(QStringLiteral("Зал"));
    press("cmdOK");
    QTRY_VERIFY(!m_sample->window()->timer()->isActive());
    QCOMPARE(grid->week().text(4, 5), QStringLiteral("Физкультура"));
    QCOMPARE(grid->week().text(5, 5), QStringLiteral("Зал"));
}

void HandoffTest::doubleClickOpensOnlyForSubjectCells_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Monday, slot 1") << 2 << 1 << true;
    QTest::newRow("Sunday, slot 6") << 14 << 6 << true;
    QTest::newRow("Wednesday, slot 3") << 6 << 3 << true;
    QTest::newRow("a room cell") << 3 << 1 << false;
    QTest::newRow("the last room cell") << 15 << 6 << false;
    QTest::newRow("a header cell") << 2 << 0 << false;
    QTest::newRow("the number column") << 0 << 3 << false;
    QTest::newRow("the time column") << 1 << 2 << false;
}

void HandoffTest::doubleClickOpensOnlyForSubjectCells()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, opens);
    // An earlier click on a subject cell must not stand in for the cell double-clicked now.
    m_sample->window()->grid()->setCol(4);
    m_sample->window()->grid()->setRow(2);

    doubleClick(col, row);

    QCOMPARE(m_sample->window()->entryDialog() != nullptr, opens);
    QCOMPARE(m_sample->window()->isEnabled(), !opens);
    QCOMPARE(m_sample->window()->py, qint16(opens ? row : 1));
    if (opens) {
        frmpr *d = m_sample->window()->entryDialog();
        QVERIFY(d->isVisible());
        QVERIFY(!d->parentWidget());
        QVERIFY(m_sample->window()->timer()->isActive());
        QCOMPARE(m_sample->window()->grid()->col(),
                 0); // the heading walk leaves the label column current
        QCOMPARE(m_sample->window()->grid()->row(), row);
    } else {
        QCOMPARE(m_sample->window()->grid()->col(), col);
        QCOMPARE(m_sample->window()->grid()->row(), row);
        QVERIFY(!m_sample->window()->timer()->isActive());
    }
}

void HandoffTest::doubleClickBesideTheCellsDoesNothing()
{
    FlexGrid *grid = m_sample->window()->grid();
    grid->setCurrentIndex(grid->model()->index(1, 2)); // a subject cell is current
    // The few pixels of the grid right of the last column and below the last row.
    const QPoint beside(grid->viewport()->width() - 2, grid->viewport()->height() - 2);
    QVERIFY(!grid->indexAt(beside).isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QVERIFY(!m_sample->window()->entryDialog());
    QVERIFY(m_sample->window()->isEnabled());
}

void HandoffTest::keyboardOpensLikeADoubleClick_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("F2") << int(Qt::Key_F2);
}

void HandoffTest::keyboardOpensLikeADoubleClick()
{
    QFETCH(int, key);
    FlexGrid *grid = m_sample->window()->grid();
    grid->setCurrentIndex(grid->model()->index(3, 3)); // a room cell: nothing opens
    QTest::keyClick(grid, Qt::Key(key));
    QVERIFY(!m_sample->window()->entryDialog());
    grid->setCurrentIndex(grid->model()->index(3, 4));
    QTest::keyClick(grid, Qt::Key(key));
    QVERIFY(m_sample->window()->entryDialog());
    QCOMPARE(m_sample->window()->py, qint16(3));
    QCOMPARE(m_sample->window()->entryDialog()->lbl()->text(), QStringLiteral("Вторник  3 пара"));
}

void HandoffTest::headingNamesTheSlot_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("heading");
    QTest::newRow("slot 1") << "Понедельник" << 1 << "Понедельник  1 пара";
    QTest::newRow("slot 4") << "Понедельник" << 4 << "Понедельник  4 пара";
    QTest::newRow("slot 6") << "Понедельник" << 6 << "Понедельник  6 пара";
    QTest::newRow("empty header") << "" << 3 << "  3 пара";
    QTest::newRow("markup stays text") << "<b>Пн</b>" << 2 << "<b>Пн</b>  2 пара";
}

void HandoffTest::headingNamesTheSlot()
{
    QFETCH(QString, header);
    QFETCH(int, row);
    QFETCH(QString, heading);
    m_sample->window()->grid()->applyChanges({CellEdit{2, 0, header}}, ChangeKind::Paste);
    doubleClick(2, row);
    QVERIFY(m_sample->window()->entryDialog());
    QCOMPARE(m_sample->window()->entryDialog()->lbl()->text(), heading);
    QCOMPARE(m_sample->window()->entryDialog()->lbl()->textFormat(), Qt::PlainText);
}

void HandoffTest::okWritesTheLessonIntoItsSlots_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("written");
    QTest::newRow("one slot") << 4 << 2 << "Химия"
                              << "лекция"
                              << "101"
                              << "1" << 1;
    QTest::newRow("three slots") << 6 << 1 << "Химия"
                                 << "лаб."
                                 << "12а"
                                 << "3" << 3;
    QTest::newRow("down to slot 6") << 8 << 3 << "Химия"
                                    << "лекция"
                                    << "305"
                                    << "4" << 4;
    QTest::newRow("slot 6 alone") << 14 << 6 << "Химия"
                                  << "зачёт"
                                  << "214"
                                  << "1" << 1;
    QTest::newRow("count 0 writes nothing") << 2 << 2 << "Химия"
                                            << "лекция"
                                            << "101"
                                            << "0" << 0;
    QTest::newRow("empty subject and type") << 2 << 1 << ""
                                            << ""
                                            << "101"
                                            << "1" << 1;
    QTest::newRow("empty room") << 2 << 1 << "Химия"
                                << "лекция"
                                << ""
                                << "2" << 2;
}

void HandoffTest::okWritesTheLessonIntoItsSlots()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, subject);
    QFETCH(QString, type);
    QFETCH(QString, room);
    QFETCH(QString, count);
    QFETCH(int, written);
    FlexGrid *grid = m_sample->window()->grid();
    QStringList before;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 16; ++c)
            before << grid->week().text(c, r);

    doubleClick(col, row);
    fill(subject, type, room, count);
    press("cmdOK");

    QTRY_VERIFY(!m_sample->window()->timer()->isActive());
    QCOMPARE(m_sample->window()->entryResult().otv, qint16(0));
    QVERIFY(m_sample->window()->isEnabled());
    QTRY_VERIFY(!m_sample->window()->entryDialog());
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 16; ++c) {
            const bool inLesson = r >= row && r < row + written;
            QString expected = before.at(r * 16 + c);
            if (inLesson && c == col)
                expected = subject + QStringLiteral(" - ") + type;
            else if (inLesson && c == col + 1)
                expected = room;
            QCOMPARE(grid->week().text(c, r), expected);
        }
    }
    if (written > 0) {
        QCOMPARE(grid->col(), col + 1);
        QCOMPARE(grid->row(), row + written - 1);
    } else {
        QCOMPARE(grid->col(), 0);
        QCOMPARE(grid->row(), row);
    }
    QCOMPARE(grid->model()->index(row, col).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignCenter));
    QCOMPARE(m_sample->boxes()->count(), 0);
}

void HandoffTest::cancelAndCloseBoxWriteNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Отмена") << false;
    QTest::newRow("the close box") << true;
}

void HandoffTest::cancelAndCloseBoxWriteNothing()
{
    QFETCH(bool, closeBox);
    const QString before = m_sample->window()->grid()->week().text(2, 1);
    doubleClick(2, 1);
    fill(QStringLiteral("Химия"), QStringLiteral("лекция"), QStringLiteral("101"),
         QStringLiteral("2"));
    if (closeBox)
        m_sample->window()->entryDialog()->close();
    else
        press("cmdotm");

    QVERIFY(m_sample->window()->isEnabled());
    QTRY_VERIFY(!m_sample->window()->timer()->isActive());
    QCOMPARE(m_sample->window()->grid()->week().text(2, 1), before);
    QCOMPARE(m_sample->window()->entryResult().otv, qint16(0));
    QTRY_VERIFY(!m_sample->window()->entryDialog());
}

void HandoffTest::secondLessonKeepsFirstAnswerUntilItsOk()
{
    doubleClick(2, 5);
    fill(QStringLiteral("Химия"), QStringLiteral("лекция"), QStringLiteral("101"),
         QStringLiteral("2"));
    press("cmdOK");
    QTRY_VERIFY(!m_sample->window()->timer()->isActive());
    QTRY_VERIFY(!m_sample->window()->entryDialog());

    doubleClick(4, 5);
    frmpr *second = m_sample->window()->entryDialog();
    QVERIFY(second);
    // A fresh window: design values again, while the result still holds the first answer.
    QCOMPARE(second->findChild<QLineEdit *>(QStringLiteral("txtkol"))->text(), QStringLiteral("1"));
    QCOMPARE(second->findChild<QComboBox *>(QStringLiteral("cmbpr"))->currentText(),
             QString(88, QLatin1Char('-')));
    QCOMPARE(m_sample->window()->entryResult().pr, QStringLiteral("Химия"));
    QCOMPARE(m_sample->window()->entryResult().kolvo, quint8(2));
    QCOMPARE(m_sample->window()->entryResult().otv, qint16(0));
    QCOMPARE(m_sample->window()->grid()->week().text(4, 5), QStringLiteral(""));

    fill(QStringLiteral("Физика"), QStringLiteral("практика"), QStringLiteral("305"),
         QStringLiteral("1"));
    press("cmdOK");
    QTRY_COMPARE(m_sample->window()->grid()->week().text(4, 5),
                 QStringLiteral("Физика - практика"));
    QCOMPARE(m_sample->window()->grid()->week().text(4, 6), QStringLiteral(""));
    QCOMPARE(m_sample->window()->grid()->week().text(2, 5), QStringLiteral("Химия - лекция"));
    QCOMPARE(m_sample->window()->grid()->week().text(2, 6), QStringLiteral("Химия - лекция"));
}

void HandoffTest::waitingAnswerLandsBeforeANewDoubleClick()
{
    doubleClick(2, 5);
    fill(QStringLiteral("Химия"), QStringLiteral("лекция"), QStringLiteral("101"),
         QStringLiteral("1"));
    press("cmdOK"); // no event has run since: the answer still waits for its tick
    QCOMPARE(m_sample->window()->entryResult().otv, qint16(-1));
    doubleClick(6, 2);

    QCOMPARE(m_sample->window()->grid()->week().text(2, 5), QStringLiteral("Химия - лекция"));
    QCOMPARE(m_sample->window()->grid()->week().text(3, 5), QStringLiteral("101"));
    QCOMPARE(m_sample->window()->entryResult().otv, qint16(0));
    QVERIFY(m_sample->window()->entryDialog());
    QVERIFY(m_sample->window()->entryDialog()->isVisible());
    QCOMPARE(m_sample->window()->py, qint16(2));
    QVERIFY(!m_sample->window()->isEnabled());
}

void HandoffTest::windowIgnoresItsCloseBoxWhileTheDialogIsOpen()
{
    doubleClick(2, 1);
    QVERIFY(!m_sample->window()->close());
    QVERIFY(m_sample->window()->isVisible());
    press("cmdotm");
    QVERIFY(m_sample->window()->close());
}

QTEST_MAIN(HandoffTest)
#include "tst_handoff.moc"
