// The two weeks in the timetable window: the menu, the switch and Ctrl+1/Ctrl+2 show either
// week; the slots that differ are marked in both, with the other week's lesson in the tool
// tip; a lesson copied across, turning two weeks off, the clear and undo across the weeks; the
// exports of "&Файл" take both weeks.
#include "support/BoxScript.h"
#include "support/GridHands.h"
#include "support/SampleWindow.h"

#include "colours/TodayHighlighter.h"
#include "edit/EditHistory.h"
#include "group/GroupTimetable.h"
#include "recovery/RecoveryController.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/StatusLine.h"
#include "timetable/frmzorvel.h"
#include "week/WeekControls.h"
#include "week/WeekMenu.h"
#include "week/WeekSwitch.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

constexpr int mondayCol = 2;
constexpr int mondayRoom = 3;
constexpr int firstSlot = 1;
constexpr int first = GroupTimetable::firstWeek;
constexpr int second = GroupTimetable::secondWeek;

} // namespace

class TwoWeeksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuHoldsTheCommands();
    void switchAndKeysShowEitherWeek();
    void differingSlotsAreMarkedInBothWeeks();
    void copyToTheOtherWeekIsOneStep();
    void makeWeeklyTakesTheLessonThereIs();
    void turningOffAsks_data();
    void turningOffAsks();
    void clearEmptiesTheShownWeekOnly();
    void undoGivesBackBothWeeks();
    void recoveryCopyBringsBackBothWeeks();
    void opensOnTheCurrentWeek();
    void exportsShowBothWeeks_data();
    void exportsShowBothWeeks();
    void oneTermDialogForWeeksAndCalendar();
    void switchIsNamedAndReachable();
    void statusLineFollowsTheDay();

private:
    QAction *action(const char *name) const
    {
        return m_sample->window()->findChild<QAction *>(QLatin1String(name));
    }
    void keys(const char *sequence)
    {
        QTest::keySequence(m_sample->window(), QKeySequence(QLatin1String(sequence)));
    }
    GroupTimetable *group() const { return m_sample->window()->group(); }
    FlexGrid *grid() const { return m_sample->window()->grid(); }
    // The texts of the cell in the week the grid shows, and its marks.
    QVariant look(int col, int row, int role) const
    {
        return grid()->model()->index(row, col).data(role);
    }
    void lessonInSecondWeek()
    {
        group()->apply(second,
                       {CellEdit{mondayCol, firstSlot, u"Химия - лаб."_s},
                        CellEdit{mondayRoom, firstSlot, u"305"_s}},
                       ChangeKind::Lesson);
    }

    std::unique_ptr<SampleWindow> m_sample;
};

void TwoWeeksWindowTest::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void TwoWeeksWindowTest::cleanup()
{
    m_sample.reset();
}

void TwoWeeksWindowTest::menuHoldsTheCommands()
{
    QMenu *menu = m_sample->window()->findChild<QMenu *>(u"mnuweek"_s);
    QVERIFY(menu);
    QCOMPARE(menu->title(), u"&Неделя"_s);
    QStringList texts;
    for (QAction *item : menu->actions())
        texts << (item->isSeparator() ? u"-"_s : item->text());
    QCOMPARE(texts, QStringList({u"Две недели (числитель и знаменатель)"_s, u"-"_s, u"Числитель"_s,
                                 u"Знаменатель"_s, u"-"_s, u"Скопировать занятие в другую неделю"_s,
                                 u"Сделать занятие еженедельным"_s, u"-"_s, u"Семестр…"_s, u"-"_s,
                                 u"Проверить &аудитории…"_s}));
    QCOMPARE(action("mnunumerator")->shortcut(), QKeySequence(u"Ctrl+1"_s));
    QCOMPARE(action("mnudenominator")->shortcut(), QKeySequence(u"Ctrl+2"_s));
    // With one week, the choice and the commands of two are off.
    for (const char *name : {"mnunumerator", "mnudenominator", "mnucopyweek", "mnuweekly"})
        QVERIFY2(!action(name)->isEnabled(), name);
    // Another feature's command goes at the end.
    auto *extra = new QAction(u"Ещё"_s, menu);
    m_sample->window()->weekControls()->menu()->addAtEnd(extra);
    QCOMPARE(menu->actions().last(), extra);
    QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());
}

void TwoWeeksWindowTest::switchAndKeysShowEitherWeek()
{
    WeekSwitch *parts = m_sample->window()->weekControls()->weekSwitch();
    const QSize size = m_sample->window()->size();
    QVERIFY(!parts->isVisible());
    action("mnutwoweeks")->trigger();
    QVERIFY(group()->twoWeeks());
    QVERIFY(parts->isVisible());
    QCOMPARE(m_sample->window()->size(), size);
    // Right of the four buttons, clear of them and of the grid.
    const QPushButton *end = m_sample->window()->findChild<QPushButton *>(u"cmdend"_s);
    QVERIFY(parts->geometry().left() > end->geometry().right());
    QVERIFY(parts->geometry().bottom() < grid()->geometry().top());
    lessonInSecondWeek();

    keys("Ctrl+2");
    QCOMPARE(group()->shownWeek(), second);
    QCOMPARE(grid()->weekModel(), &group()->model(second));
    QCOMPARE(look(mondayCol, firstSlot, Qt::DisplayRole).toString(), u"Химия - лаб."_s);
    QVERIFY(parts->button(second)->isChecked());
    QVERIFY(action("mnudenominator")->isChecked());
    keys("Ctrl+1");
    QCOMPARE(group()->shownWeek(), first);
    QVERIFY(parts->button(first)->isChecked());
    QTest::mouseClick(parts->button(second), Qt::LeftButton);
    QCOMPARE(group()->shownWeek(), second);
    QCOMPARE(grid()->week(), group()->week(second));
}

void TwoWeeksWindowTest::differingSlotsAreMarkedInBothWeeks()
{
    action("mnutwoweeks")->trigger();
    const QString firstLesson = group()->week(first).text(mondayCol, firstSlot);
    const QString firstRoom = group()->week(first).text(mondayRoom, firstSlot);
    QVERIFY(!look(mondayCol, firstSlot, GridCellDelegate::OtherWeekRole).isValid());
    lessonInSecondWeek();
    QCOMPARE(look(mondayCol, firstSlot, GridCellDelegate::OtherWeekRole).toString(),
             u"В знаменателе: Химия - лаб., 305"_s);
    QVERIFY(look(mondayRoom, firstSlot, GridCellDelegate::OtherWeekCornerRole).toBool());
    // Only that slot.
    QVERIFY(!look(mondayCol, firstSlot + 1, GridCellDelegate::OtherWeekRole).isValid());
    keys("Ctrl+2");
    QCOMPARE(look(mondayRoom, firstSlot, GridCellDelegate::OtherWeekRole).toString(),
             u"В числителе: "_s + firstLesson + u", "_s + firstRoom);

    // An empty slot of the other week says so; the triangle is painted at the slot's corner.
    group()->apply(
        first,
        {CellEdit{mondayCol, firstSlot, QString()}, CellEdit{mondayRoom, firstSlot, QString()}},
        ChangeKind::Delete);
    QCOMPARE(look(mondayCol, firstSlot, GridCellDelegate::OtherWeekRole).toString(),
             u"В числителе: нет занятия"_s);
    GridHands::click(grid(), mondayCol + 4, firstSlot + 3); // the current frame elsewhere
    const QRect cell = grid()->visualRect(grid()->model()->index(firstSlot, mondayRoom));
    const QImage painted = grid()->viewport()->grab().toImage();
    const QColor corner = painted.pixelColor(cell.right() - 1, cell.top() + 1);
    const QColor beside = painted.pixelColor(cell.left() + 1, cell.bottom() - 1);
    QVERIFY2(corner.lightness() < 100, qPrintable(corner.name()));
    QVERIFY2(beside.lightness() > 150, qPrintable(beside.name()));
}

void TwoWeeksWindowTest::copyToTheOtherWeekIsOneStep()
{
    action("mnutwoweeks")->trigger();
    lessonInSecondWeek();
    keys("Ctrl+2");
    GridHands::click(grid(), mondayRoom, firstSlot);
    const int steps = m_sample->window()->editHistory()->stack()->count();
    action("mnucopyweek")->trigger();
    QCOMPARE(group()->week(first).text(mondayCol, firstSlot), u"Химия - лаб."_s);
    QCOMPARE(group()->week(first).text(mondayRoom, firstSlot), u"305"_s);
    QVERIFY(!group()->weeksDiffer());
    QVERIFY(!look(mondayCol, firstSlot, GridCellDelegate::OtherWeekRole).isValid());
    QCOMPARE(m_sample->window()->editHistory()->stack()->count(), steps + 1);
    // Undo shows the week it changes.
    keys("Ctrl+Z");
    QCOMPARE(group()->shownWeek(), first);
    QVERIFY(group()->weeksDiffer());
}

void TwoWeeksWindowTest::makeWeeklyTakesTheLessonThereIs()
{
    action("mnutwoweeks")->trigger();
    group()->apply(
        second,
        {CellEdit{mondayCol, firstSlot, QString()}, CellEdit{mondayRoom, firstSlot, QString()}},
        ChangeKind::Delete);
    keys("Ctrl+2");
    GridHands::click(grid(), mondayCol, firstSlot);
    // Nothing here: the числитель's lesson comes into this week too.
    action("mnuweekly")->trigger();
    QCOMPARE(group()->week(second), group()->week(first));
    QCOMPARE(group()->shownWeek(), second);
}

void TwoWeeksWindowTest::turningOffAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("twoAfter");
    QTest::addColumn<QString>("mondayAfter");

    QTest::newRow("Да: the числитель stays") << int(Boxes::Yes) << false << QString();
    QTest::newRow("Нет: the знаменатель stays") << int(Boxes::No) << false << u"Химия - лаб."_s;
    QTest::newRow("Отмена: both stay") << int(Boxes::Cancel) << true << QString();
}

void TwoWeeksWindowTest::turningOffAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, twoAfter);
    QFETCH(QString, mondayAfter);
    const Week before = group()->week(first);
    action("mnutwoweeks")->trigger();
    lessonInSecondWeek();
    keys("Ctrl+2");
    m_sample->boxes()->clear();
    m_sample->boxes()->answer(answer);
    action("mnutwoweeks")->trigger();
    QCOMPARE(m_sample->boxes()->count(), 1);
    QCOMPARE(m_sample->boxes()->last().text, u"Недели различаются. Оставить только числитель?"_s);
    QCOMPARE(m_sample->boxes()->last().buttons, int(Boxes::YesNoCancel));
    QCOMPARE(group()->twoWeeks(), twoAfter);
    QCOMPARE(action("mnutwoweeks")->isChecked(), twoAfter);
    const QString monday = group()->week(first).text(mondayCol, firstSlot);
    QCOMPARE(monday, mondayAfter.isEmpty() ? before.text(mondayCol, firstSlot) : mondayAfter);
    if (!twoAfter) {
        QCOMPARE(grid()->weekModel(), &group()->model(first));
        // One step: undo brings both weeks back.
        keys("Ctrl+Z");
        QVERIFY(group()->twoWeeks());
        QCOMPARE(group()->week(first), before);
        QCOMPARE(group()->week(second).text(mondayCol, firstSlot), u"Химия - лаб."_s);
    }
}

void TwoWeeksWindowTest::clearEmptiesTheShownWeekOnly()
{
    m_sample->boxes()->clear();
    action("mnuclear")->trigger();
    QCOMPARE(m_sample->boxes()->last().text, u"Очищено"_s); // one week: as it always was
    keys("Ctrl+Z");
    action("mnutwoweeks")->trigger();
    const Week firstWeek = group()->week(first);
    keys("Ctrl+2");
    action("mnuclear")->trigger();
    QCOMPARE(m_sample->boxes()->last().text, u"Очищено: знаменатель"_s);
    QVERIFY(group()->week(second).hasNoLessons());
    QCOMPARE(group()->week(first), firstWeek);
}

void TwoWeeksWindowTest::undoGivesBackBothWeeks()
{
    const Week before = group()->week(first);
    action("mnutwoweeks")->trigger();
    lessonInSecondWeek();
    keys("Ctrl+2");
    action("mnuclear")->trigger();
    keys("Ctrl+1");
    GridHands::click(grid(), mondayCol, firstSlot);
    QTest::keyClick(grid(), Qt::Key_Delete);
    const Week firstAfter = group()->week(first);
    const Week secondAfter = group()->week(second);

    QUndoStack *stack = m_sample->window()->editHistory()->stack();
    QCOMPARE(stack->count(), 4);
    keys("Ctrl+Z"); // the delete, in the числитель
    QCOMPARE(group()->shownWeek(), first);
    keys("Ctrl+Z"); // the clear, in the знаменатель: shown again
    QCOMPARE(group()->shownWeek(), second);
    QVERIFY(!group()->week(second).hasNoLessons());
    keys("Ctrl+Z");
    keys("Ctrl+Z"); // two weeks off again
    QVERIFY(!group()->twoWeeks());
    QCOMPARE(group()->week(first), before);
    QVERIFY(!group()->isModified());

    for (int i = 0; i < 4; ++i)
        keys("Ctrl+Y");
    QVERIFY(group()->twoWeeks());
    QCOMPARE(group()->week(first), firstAfter);
    QCOMPARE(group()->week(second), secondAfter);
}

void TwoWeeksWindowTest::recoveryCopyBringsBackBothWeeks()
{
    action("mnutwoweeks")->trigger();
    lessonInSecondWeek();
    group()->apply(first, {CellEdit{mondayCol, firstSlot + 1, u"Физика - лекция"_s}},
                   ChangeKind::Lesson);
    const Week firstWeek = group()->week(first);
    const Week secondWeek = group()->week(second);
    m_sample->window()->recovery()->writeNow();
    QVERIFY(!m_sample->dir()->exists(u"file2.txt"_s)); // nothing of the group before a save

    // A new start on the folder, which holds one week on disk: Да takes both weeks back.
    m_sample->boxes()->clear();
    m_sample->boxes()->answer(Boxes::Yes);
    QVERIFY(m_sample->start());
    QTRY_VERIFY(group()->twoWeeks());
    QCOMPARE(group()->week(first), firstWeek);
    QCOMPARE(group()->week(second), secondWeek);
    QVERIFY(group()->isModified());
    QVERIFY(m_sample->boxes()->calls().first().text.startsWith(u"Найдены несохранённые"_s));
}

void TwoWeeksWindowTest::opensOnTheCurrentWeek()
{
    // A term that began a week ago: this is its second week, the знаменатель.
    const QDate today = QDate::currentDate();
    m_sample->dir()->write(u"file2.txt"_s, m_sample->dir()->read(u"file.txt"_s));
    m_sample->dir()->write(
        u"zorvel.ini"_s,
        "[weeks]\ntwo=true\n[term]\nfirst=" + today.addDays(-7).toString(Qt::ISODate).toLatin1() +
            "\nlast=" + today.addDays(60).toString(Qt::ISODate).toLatin1() +
            "\nparity=numerator\n");
    QVERIFY(m_sample->start());
    QCOMPARE(group()->shownWeek(), second);
    const QLabel *status = m_sample->window()->findChild<StatusLine *>();
    QVERIFY(status->text().endsWith(u" — сейчас знаменатель, 2-я неделя"_s));
    // Today is marked in the week that is now, and only there.
    const int todayCol = Week::subjectCol(today.dayOfWeek());
    QVERIFY(look(todayCol, 0, GridCellDelegate::TodayRole).toBool());
    keys("Ctrl+1");
    QVERIFY(!look(todayCol, 0, GridCellDelegate::TodayRole).toBool());
    keys("Ctrl+2");
    QVERIFY(look(todayCol, 0, GridCellDelegate::TodayRole).toBool());
}

void TwoWeeksWindowTest::exportsShowBothWeeks_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("holds"); // in the file's text
    QTest::newRow("table") << u"mnucsv"_s << u"неделя.csv"_s
                           << QStringList{u"Числитель,,"_s, u"\r\nЗнаменатель,,"_s,
                                          u"Химия - лаб.,305"_s};
    QTest::newRow("web page")
        << u"mnuhtml"_s << u"неделя.html"_s
        << QStringList{
               u" — числитель и знаменатель</title>"_s,
               u"title=\"знаменатель\">з</span><span class=\"w\">Химия -</span> лаб.</td>"_s,
               u"<div class=\"which\">знаменатель</div>"_s};
}

// Whichever week is shown, the exports of a group of two hold both.
void TwoWeeksWindowTest::exportsShowBothWeeks()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QStringList, holds);
    group()->setTwoWeeks(true);
    lessonInSecondWeek();
    group()->showWeek(first);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(file);
    BoxScript *boxes = m_sample->boxes();
    boxes->clear();
    boxes->choose(path);
    action(item.toLatin1().constData())->trigger();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    for (const QString &part : holds)
        QVERIFY2(text.contains(part), qPrintable(part));
    QCOMPARE(boxes->count(), 1); // the file dialog, and no error
}

// "Неделя → Семестр…" opens the group's term with every field of it: the days, the first week,
// the zone and the days off as remembered. What it chooses is the group's term at once (the
// status line names the week by it), and the calendar export offers exactly that.
void TwoWeeksWindowTest::oneTermDialogForWeeksAndCalendar()
{
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-7);
    const QDate last = today.addDays(60);
    const QDate dayOff = today.addDays(3);
    auto day = [](const QDate &date) { return date.toString(Qt::ISODate).toLatin1(); };
    m_sample->dir()->write(u"file2.txt"_s, m_sample->dir()->read(u"file.txt"_s));
    m_sample->dir()->write(u"zorvel.ini"_s, "[weeks]\ntwo=true\n[term]\nfirst=" + day(first) +
                                                "\nlast=" + day(last) +
                                                "\nparity=numerator\nzone=Asia/Novosibirsk\n"
                                                "daysoff=" +
                                                day(dayOff) + "\n");
    QVERIFY(m_sample->start());
    QCOMPARE(group()->shownWeek(), second);

    // The real dialog, looked at and answered while it is open.
    Boxes::setHook({});
    bool looked = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), u"frmterm"_s);
        QCOMPARE(dialog->windowTitle(), u"Семестр"_s);
        auto *from = dialog->findChild<QDateEdit *>(u"first"_s);
        auto *to = dialog->findChild<QDateEdit *>(u"last"_s);
        auto *parity = dialog->findChild<QComboBox *>(u"cboparity"_s);
        auto *zone = dialog->findChild<QComboBox *>(u"zone"_s);
        auto *daysOff = dialog->findChild<QListWidget *>(u"daysOff"_s);
        QVERIFY(from && to && parity && zone && daysOff);
        QCOMPARE(from->date(), first);
        QCOMPARE(to->date(), last);
        QCOMPARE(parity->currentText(), u"первая неделя — числитель"_s);
        QCOMPARE(zone->currentData().toString(), u"Asia/Novosibirsk"_s);
        bool ticked = false;
        for (int row = 0; row < daysOff->count(); ++row) {
            if (daysOff->item(row)->data(Qt::UserRole).toDate() == dayOff)
                ticked = daysOff->item(row)->checkState() == Qt::Checked;
        }
        QVERIFY(ticked);
        parity->setCurrentIndex(1);
        zone->setCurrentIndex(zone->findData(u"Europe/Moscow"_s));
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == u"ОК"_s)
                button->click();
        }
        looked = true;
    });
    action("mnuterm")->trigger();
    m_sample->boxes()->listen();
    QVERIFY(looked);

    // Kept in the settings, key by key, and the week that is now follows the first week's new
    // name: a week after the first, the числитель.
    const QString ini = QString::fromUtf8(m_sample->dir()->read(u"zorvel.ini"_s));
    QVERIFY2(ini.contains(u"parity=denominator\nzone=Europe/Moscow\ndaysoff="_s +
                          QString::fromLatin1(day(dayOff))),
             qPrintable(ini));
    QCOMPARE(group()->term().firstWeek(), WeekParity::Kind::Denominator);
    QVERIFY(m_sample->window()->findChild<StatusLine *>()->text().endsWith(
        u" — сейчас числитель, 2-я неделя"_s));

    // The calendar export opens the same term.
    m_sample->boxes()->clear();
    m_sample->boxes()->cancelTerm();
    action("mnuics")->trigger();
    QCOMPARE(m_sample->boxes()->count(), 1);
    const Boxes::Call &asked = m_sample->boxes()->last();
    QVERIFY(asked.term);
    QCOMPARE(asked.offeredTerm.term.first(), first);
    QCOMPARE(asked.offeredTerm.term.last(), last);
    QCOMPARE(asked.offeredTerm.firstWeek, WeekParity::Kind::Denominator);
    QCOMPARE(asked.offeredTerm.zone.id(), QByteArray("Europe/Moscow"));
    QVERIFY(asked.offeredTerm.daysOff.contains(dayOff));
}

void TwoWeeksWindowTest::switchIsNamedAndReachable()
{
    WeekSwitch *parts = m_sample->window()->weekControls()->weekSwitch();
    action("mnutwoweeks")->trigger();
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(parts);
    QVERIFY(named);
    QCOMPARE(named->text(QAccessible::Name), u"Неделя"_s);
    QCOMPARE(named->role(), QAccessible::Grouping);
    // Its two parts as a screen reader finds them under it: a choice of one of two, named by
    // their texts, the shown week chosen.
    const auto said = [named] {
        QStringList parts;
        for (int i = 0; i < named->childCount(); ++i) {
            QAccessibleInterface *part = named->child(i);
            parts << u"%1 %2%3"_s.arg(part->text(QAccessible::Name))
                         .arg(int(part->role()))
                         .arg(part->state().checked ? u" chosen"_s : QString());
        }
        return parts;
    };
    const QString choice = QString::number(int(QAccessible::RadioButton));
    QCOMPARE(said(),
             QStringList({u"Числитель "_s + choice + u" chosen"_s, u"Знаменатель "_s + choice}));

    // The keyboard reaches both parts: Tab from the grid comes to the chosen one, and an arrow
    // key goes to the other and shows its week.
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    QStringList order;
    for (int i = 0; i < 8 && (i == 0 || QApplication::focusWidget() != grid()); ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY2(order.contains(u"optnumerator"_s), qPrintable(order.join(u' ')));
    parts->button(first)->setFocus();
    QTRY_VERIFY(parts->button(first)->hasFocus());
    QTest::keyClick(parts->button(first), Qt::Key_Right);
    QVERIFY(parts->button(second)->hasFocus());
    QCOMPARE(group()->shownWeek(), second);
    QCOMPARE(said(),
             QStringList({u"Числитель "_s + choice, u"Знаменатель "_s + choice + u" chosen"_s}));
    // A screen reader's action checks a part without a click: the week follows.
    QAccessibleActionInterface *reader = named->child(0)->actionInterface();
    QVERIFY(reader);
    QVERIFY(reader->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    reader->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(group()->shownWeek(), first);
    QVERIFY(action("mnunumerator")->isChecked());
}

void TwoWeeksWindowTest::statusLineFollowsTheDay()
{
    // A term whose first week ends on Sunday 3 January 2027: at midnight the знаменатель begins.
    m_sample->dir()->write(u"file2.txt"_s, m_sample->dir()->read(u"file.txt"_s));
    m_sample->dir()->write(u"zorvel.ini"_s,
                           "[weeks]\ntwo=true\n[term]\nfirst=2026-12-28\nlast=2027-05-31\n"
                           "parity=numerator\n");
    QVERIFY(m_sample->start());
    auto *today = grid()->findChild<TodayHighlighter *>();
    QVERIFY(today);
    const QLabel *status = m_sample->window()->findChild<StatusLine *>();
    QDateTime now(QDate(2027, 1, 3), QTime(23, 59, 59, 800));
    today->setClock([&now] { return now; });
    QVERIFY2(status->text().endsWith(u" — сейчас числитель, 1-я неделя"_s),
             qPrintable(status->text()));
    // Nothing but the mark's timer looks at the clock from here on.
    now = QDateTime(QDate(2027, 1, 4), QTime(0, 0));
    QTRY_VERIFY2(status->text().endsWith(u" — сейчас знаменатель, 2-я неделя"_s),
                 qPrintable(status->text()));
    QVERIFY(status->accessibleName().endsWith(u", сейчас знаменатель, 2-я неделя"_s));
    // Past the term's last day the line says no week.
    now = QDateTime(QDate(2027, 6, 1), QTime(12, 0));
    today->setClock([&now] { return now; });
    QCOMPARE(status->text(), QDir(m_sample->dir()->path()).dirName());
}

QTEST_MAIN(TwoWeeksWindowTest)
#include "tst_twoweekswindow.moc"
