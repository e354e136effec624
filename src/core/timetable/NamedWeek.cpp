#include "timetable/NamedWeek.h"

#include <QStringList>

QString NamedWeek::singleName()
{
    return QStringLiteral("Расписание");
}

QString NamedWeek::nameOf(int index)
{
    return index == 1 ? QStringLiteral("Знаменатель") : QStringLiteral("Числитель");
}

QList<NamedWeek> NamedWeek::single(const Week &week)
{
    return {NamedWeek{singleName(), week}};
}

QList<NamedWeek> NamedWeek::one(int index, const Week &week)
{
    return {NamedWeek{nameOf(index), week}};
}

QList<NamedWeek> NamedWeek::two(const Week &first, const Week &second)
{
    return {NamedWeek{nameOf(0), first}, NamedWeek{nameOf(1), second}};
}

QString NamedWeek::heading(const QString &title, const QList<NamedWeek> &weeks)
{
    if (weeks.size() == 1 && weeks.first().name == singleName())
        return title;
    QStringList names;
    for (const NamedWeek &week : weeks)
        names.append(week.name.toLower());
    if (names.isEmpty())
        return title;
    return title + QStringLiteral(" — ") + names.join(QStringLiteral(" и "));
}
