#include "timetable/NamedWeek.h"

QString NamedWeek::singleName()
{
    return QStringLiteral("Расписание");
}

QList<NamedWeek> NamedWeek::single(const Week &week)
{
    return {NamedWeek{singleName(), week}};
}
