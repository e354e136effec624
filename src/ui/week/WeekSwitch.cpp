#include "week/WeekSwitch.h"

#include "group/GroupTimetable.h"
#include "week/WeekCommands.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// A plain widget reads as a filler, which screen readers pass over; the switch reads as the
// group of its two parts, under its name.
QAccessibleInterface *groupOfParts(const QString &className, QObject *object)
{
    if (className == QLatin1String(WeekSwitch::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

WeekSwitch::WeekSwitch(GroupTimetable *group, WeekCommands *commands, QWidget *parent)
    : QWidget(parent)
    , m_group(group)
{
    setObjectName(QStringLiteral("weekswitch"));
    static const bool readAsGroup = [] {
        QAccessible::installFactory(groupOfParts);
        return true;
    }();
    Q_UNUSED(readAsGroup)
    // Read as one control whose two parts are named by their texts.
    setAccessibleName(QStringLiteral("Неделя"));
    setAccessibleDescription(QStringLiteral("Какую из двух недель показывает таблица"));
    m_first = new QPushButton(QStringLiteral("Числитель"), this);
    m_first->setObjectName(QStringLiteral("optnumerator"));
    m_second = new QPushButton(QStringLiteral("Знаменатель"), this);
    m_second->setObjectName(QStringLiteral("optdenominator"));
    auto *parts = new QButtonGroup(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0); // one control of two halves
    int week = GroupTimetable::firstWeek;
    for (QPushButton *part : {m_first, m_second}) {
        part->setCheckable(true);
        // One of two: a screen reader says so, and the arrow keys go from part to part.
        part->setAutoExclusive(true);
        part->setAutoDefault(false);
        part->setFocusPolicy(Qt::TabFocus);
        parts->addButton(part, week++);
        layout->addWidget(part);
    }
    parts->setExclusive(true);
    // Whichever way a part is chosen: a click, a key, or a screen reader's toggle action,
    // which checks the part without clicking it.
    connect(parts, &QButtonGroup::idToggled, commands, [commands](int week, bool chosen) {
        if (chosen)
            commands->show(week);
    });
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] { follow(); });
    connect(group, &GroupTimetable::loaded, this, [this] { follow(); });
    follow();
}

QPushButton *WeekSwitch::button(int week) const
{
    return week == GroupTimetable::secondWeek ? m_second : m_first;
}

void WeekSwitch::follow()
{
    setVisible(m_group->twoWeeks());
    button(m_group->shownWeek())->setChecked(true);
}
