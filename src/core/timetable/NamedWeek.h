#pragma once

#include "timetable/Week.h"

#include <QList>
#include <QString>

// A week of the group's timetable under the name a reader knows it by. The exports take the
// group's weeks as a list of these, in the order the group keeps them: one week, or the
// числитель and the знаменатель.
struct NamedWeek {
    QString name;
    Week week;

    // What a group with one week calls it where a name is shown: "Расписание".
    static QString singleName();
    // "Числитель" for the first of two weeks, "Знаменатель" for the second.
    static QString nameOf(int index);
    // A group's one week, named so.
    static QList<NamedWeek> single(const Week &week);
    // One of a group's two weeks on its own, under its name.
    static QList<NamedWeek> one(int index, const Week &week);
    // Both weeks of a group, the числитель first.
    static QList<NamedWeek> two(const Week &first, const Week &second);

    // The title line of an export: the group's title alone for a group of one week, else
    // followed by the weeks shown ("3 курс — числитель и знаменатель").
    static QString heading(const QString &title, const QList<NamedWeek> &weeks);
};
