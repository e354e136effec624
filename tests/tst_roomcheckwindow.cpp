// The room check in the window: the groups listed with their boxes (remembered), the clash
// list, the red frames and tooltips in the grid, the open group's unsaved edits checked, a
// folder added by hand, and a double-click that opens the other group at its slot.
#include "support/BoxScript.h"
#include "support/GroupFixture.h"

#include "folders/FolderSwitcher.h"
#include "group/GroupTimetable.h"
#include "rooms/RoomCheckChoice.h"
#include "rooms/RoomCheckCommand.h"
#include "rooms/RoomCheckDialog.h"
#include "rooms/RoomClashMarks.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"
#include "week/WeekCommands.h"
#include "week/WeekControls.h"
#include "week/WeekMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int monday = 1;
constexpr int tuesday = 2;
constexpr int firstSlot = 1;
constexpr int secondSlot = 2;
constexpr int thirdSlot = 3;
const int mondaySubject = Week::subjectCol(monday);
const int mondayRoom = Week::roomCol(monday);

QStringList listed(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QListWidgetItem *itemOf(const QListWidget *list, const QString &folder)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->toolTip() == QDir::toNativeSeparators(folder))
            return list->item(i);
    }
    return nullptr;
}

// As a user's hands do it: the press that makes the row current, then the double-click.
void doubleClick(QTreeWidget *list, const QPoint &at)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class RoomCheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupsClashesAndMarks();
    void unsavedEditsAreChecked();
    void editOfTheSlotTakesItsMarkAway();
    void boxesAreRemembered();
    void folderAddedByHand();
    void doubleClickOpensTheOtherGroupAtItsSlot();
    void menuItemOpensTheDialog();
    void marksFollowTheWeekShown();
    void doubleClickShowsTheClashsWeek();
    void marksOfAGroupTurnedToTwoWeeks();

private:
    // Runs the check as the menu item does and waits for its end.
    bool runCheck();
    QPoint cellCentre(QTreeWidget *list, int row, int column) const;
    // ПИ-1 of two weeks beside ПИ-2 of one, in a parent of their own, the window on `open`:
    // Monday's first slot clashes in the числитель, the second in the знаменатель, the third
    // in both weeks.
    void openTwoWeekGroups(const QString &open);
    QList<int> markedSlots() const;
    int rowOfSlot(int slot) const;

    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_groups;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_window;
    RoomCheckCommand *m_command = nullptr;
    QString m_open;
    QString m_other;
};

void RoomCheckWindowTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void RoomCheckWindowTest::init()
{
    // Nothing the user's settings keep goes from one test to the next.
    QDir(m_config.path()).removeRecursively();
    QDir().mkpath(m_config.path());
    m_groups = std::make_unique<QTemporaryDir>();
    const QString parent = m_groups->path();
    using Slot = GroupFixture::Slot;
    m_open = canonical(GroupFixture{u"ИВТ-1"_s,
                                    {Slot{monday, firstSlot, u"Физика - лекция"_s, u"101"_s},
                                     Slot{tuesday, secondSlot, u"Химия - лекция"_s, u"205"_s}}}
                           .writeInto(parent));
    m_other = canonical(
        GroupFixture{u"ИВТ-2"_s, {Slot{monday, firstSlot, u"Химия - практика"_s, u"ауд. 101"_s}}}
            .writeInto(parent));
    // A lecture together with the open group: no clash.
    GroupFixture{u"ИВТ-3"_s, {Slot{tuesday, secondSlot, u"Химия - лекция"_s, u"205"_s}}}.writeInto(
        parent);
    GroupFixture damaged{u"битая"_s, {}};
    damaged.damaged = true;
    damaged.writeInto(parent);
    QDir(parent).mkpath(u"Фото"_s);

    m_boxes = std::make_unique<BoxScript>();
    m_window = std::make_unique<frmzorvel>(m_open);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_command = m_window->roomCheck();
}

void RoomCheckWindowTest::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    m_groups.reset();
}

bool RoomCheckWindowTest::runCheck()
{
    m_command->action()->trigger();
    if (!m_command->dialog())
        return false;
    return QTest::qWaitFor([this] { return !m_command->dialog()->isChecking(); });
}

QPoint RoomCheckWindowTest::cellCentre(QTreeWidget *list, int row, int column) const
{
    const QRect line = list->visualItemRect(list->topLevelItem(row));
    const int x =
        list->header()->sectionViewportPosition(column) + list->header()->sectionSize(column) / 2;
    return QPoint(x, line.center().y());
}

void RoomCheckWindowTest::groupsClashesAndMarks()
{
    QVERIFY(runCheck());
    RoomCheckDialog *dialog = m_command->dialog();
    QVERIFY(dialog->isVisible());
    const QStringList groups = listed(dialog->groupList());
    // Фото holds no group: passed over. The damaged group is listed with its reason.
    // The open group first, then as a person sorts them.
    QCOMPARE(groups.size(), 4);
    QCOMPARE(groups.at(0), u"ИВТ-1 (открыта)"_s);
    QVERIFY2(groups.at(1).startsWith(u"битая — не проверена: Файл расписания"_s),
             qPrintable(groups.at(1)));
    QCOMPARE(groups.mid(2), (QStringList{u"ИВТ-2"_s, u"ИВТ-3"_s}));

    QTreeWidget *clashes = dialog->clashList();
    QCOMPARE(clashes->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = clashes->topLevelItem(0);
    QCOMPARE(row->text(RoomCheckDialog::Group), u"ИВТ-1"_s);
    QCOMPARE(row->text(RoomCheckDialog::Day), u"Понедельник"_s);
    QCOMPARE(row->text(RoomCheckDialog::Slot), u"1 пара (8:30-10:00)"_s);
    QCOMPARE(row->text(RoomCheckDialog::Room), u"101"_s);
    QCOMPARE(row->text(RoomCheckDialog::Lesson), u"Физика - лекция"_s);
    QCOMPARE(row->text(RoomCheckDialog::OtherGroup), u"ИВТ-2"_s);
    QCOMPARE(row->text(RoomCheckDialog::OtherLesson), u"Химия - практика"_s);
    QVERIFY(dialog->resultLabel()->text().startsWith(u"Совпадений: 1."_s));
    QVERIFY(dialog->resultLabel()->text().contains(u"\nНе проверено групп: 1"_s));

    // Both cells of the slot framed, the tooltip naming the other group.
    RoomClashMarks *marks = m_command->marks();
    QList<QPoint> marked = marks->marked();
    std::sort(marked.begin(), marked.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    QCOMPARE(marked, (QList<QPoint>{{mondaySubject, firstSlot}, {mondayRoom, firstSlot}}));
    const QString tip = u"Аудитория «101» в это время занята: ИВТ-2, 1 пара (8:30-10:00), "
                        u"«Химия - практика»"_s;
    QCOMPARE(marks->toolTip(mondayRoom, firstSlot), tip);
    FlexGrid *grid = m_window->grid();
    const QModelIndex cell = grid->model()->index(firstSlot, mondayRoom);
    QStyleOptionViewItem option;
    option.rect = grid->visualRect(cell);
    option.fontMetrics = grid->fontMetrics();
    QCOMPARE(GridCellDelegate::toolTipOf(cell, option),
             u"<p style=\"white-space:nowrap\">"_s + tip.toHtmlEscaped() + u"</p>"_s);
    // What the user sees: red inside the cell's edge, not in an unmarked cell.
    const QImage shot = grid->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto pixel = [&](const QModelIndex &index) {
        const QRect r = grid->visualRect(index);
        return shot.pixelColor(QPoint(r.left() + 2, r.center().y()) * ratio);
    };
    QCOMPARE(pixel(cell), GridCellDelegate::clashFrame());
    QVERIFY(pixel(grid->model()->index(secondSlot, mondayRoom)) != GridCellDelegate::clashFrame());
}

void RoomCheckWindowTest::unsavedEditsAreChecked()
{
    // The open group moves its lesson to the second slot, unsaved: that is what is checked.
    m_window->group()->apply({CellEdit{mondaySubject, firstSlot, QString()},
                              CellEdit{mondayRoom, firstSlot, QString()},
                              CellEdit{mondaySubject, secondSlot, u"Физика - лекция"_s},
                              CellEdit{mondayRoom, secondSlot, u"101"_s}},
                             ChangeKind::Lesson);
    QVERIFY(runCheck());
    QCOMPARE(m_command->dialog()->clashList()->topLevelItemCount(), 0);
    QCOMPARE(m_command->dialog()->resultLabel()->text().section(u'\n', 0, 0),
             RoomCheckDialog::freeText());
    QVERIFY(m_command->marks()->marked().isEmpty());
}

void RoomCheckWindowTest::editOfTheSlotTakesItsMarkAway()
{
    QVERIFY(runCheck());
    QCOMPARE(m_command->marks()->marked().size(), 2);
    m_window->group()->apply({CellEdit{mondayRoom, firstSlot, u"102"_s}}, ChangeKind::Lesson);
    QVERIFY(m_command->marks()->marked().isEmpty());
    const QModelIndex cell = m_window->grid()->model()->index(firstSlot, mondaySubject);
    QVERIFY(!cell.data(GridCellDelegate::ClashRole).isValid());
}

void RoomCheckWindowTest::boxesAreRemembered()
{
    QVERIFY(runCheck());
    QListWidget *groups = m_command->dialog()->groupList();
    QListWidgetItem *other = itemOf(groups, m_other);
    QVERIFY(other);
    QCOMPARE(other->checkState(), Qt::Checked);
    other->setCheckState(Qt::Unchecked);
    QVERIFY(!RoomCheckChoice().isChecked(m_other));
    QVERIFY(m_command->dialog()->check());
    QTRY_VERIFY(!m_command->dialog()->isChecking());
    QCOMPARE(m_command->dialog()->clashList()->topLevelItemCount(), 0);

    // Another window, another start: the box is still cleared.
    auto *again = new RoomCheckCommand(m_window->group(), m_window->grid(),
                                       m_window->folderSwitcher(), m_window.get());
    again->action()->trigger();
    QCOMPARE(itemOf(again->dialog()->groupList(), m_other)->checkState(), Qt::Unchecked);
    QCOMPARE(itemOf(again->dialog()->groupList(), m_open)->checkState(), Qt::Checked);
    QTRY_VERIFY(!again->dialog()->isChecking());
}

void RoomCheckWindowTest::folderAddedByHand()
{
    QTemporaryDir elsewhere;
    const QString added = canonical(
        GroupFixture{u"ПИ-5"_s, {GroupFixture::Slot{monday, firstSlot, u"Химия"_s, u"101"_s}}}
            .writeInto(elsewhere.path()));
    QVERIFY(runCheck());
    m_boxes->choose(added);
    m_command->dialog()->findChild<QPushButton *>(u"cmdaddfolder"_s)->click();
    QCOMPARE(m_boxes->last().title, u"Добавить папку"_s);
    QVERIFY(listed(m_command->dialog()->groupList()).contains(u"ПИ-5"_s));
    QCOMPARE(RoomCheckChoice().added(), QStringList{added});
    QVERIFY(m_command->dialog()->check());
    QTRY_VERIFY(!m_command->dialog()->isChecking());
    // It meets both other groups in room 101.
    QCOMPARE(m_command->dialog()->clashList()->topLevelItemCount(), 3);

    // A folder with no group in it is refused in a box, and not kept.
    const int boxes = m_boxes->count();
    m_boxes->choose(m_groups->filePath(u"Фото"_s));
    m_command->dialog()->findChild<QPushButton *>(u"cmdaddfolder"_s)->click();
    QCOMPARE(m_boxes->count(), boxes + 2);
    QVERIFY(m_boxes->last().text.contains(u"нет расписания группы"_s));
    QCOMPARE(RoomCheckChoice().added(), QStringList{added});
}

void RoomCheckWindowTest::doubleClickOpensTheOtherGroupAtItsSlot()
{
    QVERIFY(runCheck());
    // An unsaved edit elsewhere in the open group: the usual question comes first.
    m_window->group()->apply({CellEdit{Week::subjectCol(tuesday), 4, u"Право"_s}},
                             ChangeKind::Lesson);
    m_boxes->answer(Boxes::No);
    QTreeWidget *clashes = m_command->dialog()->clashList();
    const QPoint other = cellCentre(clashes, 0, RoomCheckDialog::OtherGroup);
    QVERIFY(clashes->viewport()->rect().contains(other));
    doubleClick(clashes, other);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().buttons, int(Boxes::YesNoCancel));
    QCOMPARE(m_window->group()->folder(), m_other);
    QCOMPARE(m_window->grid()->col(), mondaySubject);
    QCOMPARE(m_window->grid()->row(), firstSlot);
    // The marks now are the new group's side of the same check.
    QCOMPARE(m_command->marks()->toolTip(mondayRoom, firstSlot),
             u"Аудитория «ауд. 101» в это время занята: ИВТ-1, 1 пара (8:30-10:00), "
             u"«Физика - лекция»"_s);

    // The group's own columns open the first group: back to ИВТ-1, nothing unsaved now.
    const int asked = m_boxes->count();
    doubleClick(clashes, cellCentre(clashes, 0, RoomCheckDialog::Room));
    QCOMPARE(m_boxes->count(), asked);
    QCOMPARE(m_window->group()->folder(), m_open);
    QCOMPARE(m_window->grid()->col(), mondaySubject);
}

void RoomCheckWindowTest::menuItemOpensTheDialog()
{
    // As a user does it: the menu bar's "Неделя", then the item, by the mouse.
    QMenuBar *bar = m_window->menuBar();
    QMenu *menu = m_window->weekControls()->menu()->menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QAction *item = m_window->findChild<QAction *>(u"mnurooms"_s);
    QVERIFY(item);
    QCOMPARE(menu->actions().last(), item);
    QCOMPARE(item->text(), u"Проверить &аудитории…"_s);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(m_command->dialog() && m_command->dialog()->isVisible());
    RoomCheckDialog *dialog = m_command->dialog();
    QCOMPARE(dialog->windowTitle(), RoomCheckDialog::title());
    QCOMPARE(dialog->parentWidget(), m_window.get());
    QTRY_VERIFY(!dialog->isChecking());
    QCOMPARE(dialog->clashList()->topLevelItemCount(), 1);
    QCOMPARE(m_command->marks()->marked().size(), 2);
}

void RoomCheckWindowTest::openTwoWeekGroups(const QString &open)
{
    m_window.reset();
    m_groups = std::make_unique<QTemporaryDir>();
    using Slot = GroupFixture::Slot;
    m_open = canonical(GroupFixture{
        u"ПИ-1"_s,
        {Slot{monday, firstSlot, u"Физика - лекция"_s, u"101"_s, GroupFixture::Numerator},
         Slot{monday, secondSlot, u"Химия - лекция"_s, u"205"_s, GroupFixture::Denominator},
         Slot{monday, thirdSlot, u"Информатика"_s,
              u"310"_s}}}.writeInto(m_groups->path()));
    m_other = canonical(GroupFixture{u"ПИ-2"_s,
                                     {Slot{monday, firstSlot, u"Право"_s, u"101"_s},
                                      Slot{monday, secondSlot, u"История"_s, u"205"_s},
                                      Slot{monday, thirdSlot, u"Экономика"_s, u"310"_s}}}
                            .writeInto(m_groups->path()));
    m_window = std::make_unique<frmzorvel>(open == u"ПИ-1"_s ? m_open : m_other);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_command = m_window->roomCheck();
}

QList<int> RoomCheckWindowTest::markedSlots() const
{
    QList<int> rows;
    for (const QPoint &cell : m_command->marks()->marked()) {
        if (cell.x() == mondaySubject)
            rows.append(cell.y());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int RoomCheckWindowTest::rowOfSlot(int slot) const
{
    const QTreeWidget *clashes = m_command->dialog()->clashList();
    for (int i = 0; i < clashes->topLevelItemCount(); ++i) {
        if (clashes->topLevelItem(i)
                ->text(RoomCheckDialog::Slot)
                .startsWith(QString::number(slot) + u" пара"_s))
            return i;
    }
    return -1;
}

void RoomCheckWindowTest::marksFollowTheWeekShown()
{
    openTwoWeekGroups(u"ПИ-1"_s);
    GroupTimetable *group = m_window->group();
    QVERIFY(group->twoWeeks());
    QCOMPARE(group->shownWeek(), int(GroupTimetable::firstWeek));
    QVERIFY(runCheck());
    QCOMPARE(m_command->dialog()->clashList()->topLevelItemCount(), 3);
    QCOMPARE(markedSlots(), (QList<int>{firstSlot, thirdSlot}));
    group->showWeek(GroupTimetable::secondWeek);
    QCOMPARE(markedSlots(), (QList<int>{secondSlot, thirdSlot}));
    QVERIFY(m_command->marks()->toolTip(mondaySubject, secondSlot).contains(u"«История»"_s));
    const QModelIndex first = m_window->grid()->model()->index(firstSlot, mondaySubject);
    QVERIFY(!first.data(GridCellDelegate::ClashRole).isValid());

    // An edit in the знаменатель: its own clash goes; the числитель's of the same slot stays,
    // and a lesson of both weeks still clashes in the other.
    group->apply(
        {CellEdit{mondayRoom, firstSlot, u"101"_s}, CellEdit{mondayRoom, thirdSlot, u"311"_s}},
        ChangeKind::Lesson);
    QCOMPARE(markedSlots(), QList<int>{secondSlot});
    group->showWeek(GroupTimetable::firstWeek);
    QCOMPARE(markedSlots(), (QList<int>{firstSlot, thirdSlot}));
}

void RoomCheckWindowTest::doubleClickShowsTheClashsWeek()
{
    openTwoWeekGroups(u"ПИ-2"_s);
    QVERIFY(runCheck());
    QTreeWidget *clashes = m_command->dialog()->clashList();
    QCOMPARE(clashes->topLevelItemCount(), 3);
    // ПИ-2 is open, so it is the first side; ПИ-1's знаменатель is the other.
    const int row = rowOfSlot(secondSlot);
    QVERIFY(row >= 0);
    QCOMPARE(clashes->topLevelItem(row)->text(RoomCheckDialog::OtherGroup),
             u"ПИ-1 (знаменатель)"_s);
    doubleClick(clashes, cellCentre(clashes, row, RoomCheckDialog::OtherGroup));
    QCOMPARE(m_window->group()->folder(), m_open);
    QCOMPARE(m_window->group()->shownWeek(), int(GroupTimetable::secondWeek));
    QCOMPARE(m_window->grid()->col(), mondaySubject);
    QCOMPARE(m_window->grid()->row(), secondSlot);
    QCOMPARE(markedSlots(), (QList<int>{secondSlot, thirdSlot}));

    // The числитель's clash: back to the first week, in the same group.
    const int first = rowOfSlot(firstSlot);
    doubleClick(clashes, cellCentre(clashes, first, RoomCheckDialog::OtherGroup));
    QCOMPARE(m_window->group()->shownWeek(), int(GroupTimetable::firstWeek));
    QCOMPARE(m_window->grid()->row(), firstSlot);
    // A clash of both weeks leaves the week shown as it is.
    m_window->group()->showWeek(GroupTimetable::secondWeek);
    doubleClick(clashes, cellCentre(clashes, rowOfSlot(thirdSlot), RoomCheckDialog::OtherGroup));
    QCOMPARE(m_window->group()->shownWeek(), int(GroupTimetable::secondWeek));
    QCOMPARE(m_window->grid()->row(), thirdSlot);
}

void RoomCheckWindowTest::marksOfAGroupTurnedToTwoWeeks()
{
    // One week to two: the second is a copy, so the clash is marked in both.
    QVERIFY(runCheck());
    QVERIFY(m_window->weekControls()->commands()->setTwoWeeks(true));
    QCOMPARE(m_command->marks()->marked().size(), 2);
    m_window->group()->showWeek(GroupTimetable::secondWeek);
    QCOMPARE(m_command->marks()->marked().size(), 2);
    // Back to one: the check is to be run again.
    QVERIFY(m_window->weekControls()->commands()->setTwoWeeks(false));
    QVERIFY(m_command->marks()->marked().isEmpty());
}

QTEST_MAIN(RoomCheckWindowTest)
#include "tst_roomcheckwindow.moc"
