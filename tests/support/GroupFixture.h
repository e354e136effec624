#pragma once

#include "group/GroupTerm.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// A small group's folder written for a test: file.txt (and file2.txt for a group with two
// weeks), an empty pr.txt that makes it a group's folder, and zorvel.ini when settings or a
// term are given. Only the slots named hold lessons; the rest is a new timetable.
struct GroupFixture {
    enum Weeks { Every = 0, Numerator = 1, Denominator = 2 };

    struct Slot {
        int day;  // 1 Monday ... 7 Sunday
        int slot; // 1 to 6
        QString subject;
        QString room;
        Weeks weeks = Every; // any but Every makes the group one of two weeks
    };

    explicit GroupFixture(const QString &name = QString(), const QList<Slot> &lessons = {})
        : name(name)
        , lessons(lessons)
    {
    }

    QString name;
    QList<Slot> lessons;
    QMap<int, QString> times; // slot: its time, where it differs from a new timetable's
    QString ini;              // zorvel.ini's text; none when empty
    GroupTerm term;           // kept in zorvel.ini by the program's own writer, when set
    bool damaged = false;     // file.txt cut short: 20 lines, the group cannot be read

    bool hasTwoWeeks() const;
    // Writes the group into `parent`/`name`; the folder's path.
    QString writeInto(const QString &parent) const;
};

Q_DECLARE_METATYPE(GroupFixture)
Q_DECLARE_METATYPE(QList<GroupFixture>)
