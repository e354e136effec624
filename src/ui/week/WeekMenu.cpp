#include "week/WeekMenu.h"

#include "group/GroupTimetable.h"
#include "week/WeekCommands.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction *addNamed(QMenu *menu, const QString &text, const char *name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

WeekMenu::WeekMenu(QMenuBar *bar, GroupTimetable *group, WeekCommands *commands, QObject *parent)
    : QObject(parent)
    , m_group(group)
{
    mnuweek = bar->addMenu(QStringLiteral("&Неделя"));
    mnuweek->setObjectName(QStringLiteral("mnuweek"));
    mnutwoweeks =
        addNamed(mnuweek, QStringLiteral("Две недели (числитель и знаменатель)"), "mnutwoweeks");
    mnutwoweeks->setCheckable(true);
    mnuweek->addSeparator();
    m_choice = new QActionGroup(this);
    mnunumerator = addNamed(mnuweek, QStringLiteral("Числитель"), "mnunumerator");
    mnunumerator->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    mnudenominator = addNamed(mnuweek, QStringLiteral("Знаменатель"), "mnudenominator");
    mnudenominator->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    for (QAction *week : {mnunumerator, mnudenominator}) {
        week->setCheckable(true);
        week->setShortcutContext(Qt::WindowShortcut);
        m_choice->addAction(week);
    }
    mnuweek->addSeparator();
    mnucopyweek =
        addNamed(mnuweek, QStringLiteral("Скопировать занятие в другую неделю"), "mnucopyweek");
    mnuweekly = addNamed(mnuweek, QStringLiteral("Сделать занятие еженедельным"), "mnuweekly");
    mnuweek->addSeparator();
    mnuterm = addNamed(mnuweek, QStringLiteral("Семестр…"), "mnuterm");

    // The check follows the group: a question answered "Отмена" leaves it as it was.
    connect(mnutwoweeks, &QAction::triggered, this, [this, commands](bool on) {
        commands->setTwoWeeks(on);
        follow();
    });
    connect(mnunumerator, &QAction::triggered, this,
            [commands] { commands->show(GroupTimetable::firstWeek); });
    connect(mnudenominator, &QAction::triggered, this,
            [commands] { commands->show(GroupTimetable::secondWeek); });
    connect(mnucopyweek, &QAction::triggered, commands, &WeekCommands::copyToOtherWeek);
    connect(mnuweekly, &QAction::triggered, commands, &WeekCommands::makeWeekly);
    connect(mnuterm, &QAction::triggered, this, &WeekMenu::termRequested);
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] { follow(); });
    connect(group, &GroupTimetable::loaded, this, [this] { follow(); });
    follow();
}

void WeekMenu::addAtEnd(QAction *action)
{
    mnuweek->addSeparator();
    mnuweek->addAction(action);
}

void WeekMenu::follow()
{
    const bool two = m_group->twoWeeks();
    mnutwoweeks->setChecked(two);
    for (QAction *action : {mnunumerator, mnudenominator, mnucopyweek, mnuweekly})
        action->setEnabled(two);
    (m_group->shownWeek() == GroupTimetable::secondWeek ? mnudenominator : mnunumerator)
        ->setChecked(true);
}
