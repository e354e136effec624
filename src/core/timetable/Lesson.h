#pragma once

#include <QString>

// One slot's lesson as the grid holds it: the subject cell ("Физика - лекция") and the room
// cell. The subject cell joins the subject and the lesson type with " - ".
class Lesson {
public:
    Lesson() = default;
    Lesson(const QString &subjectCell, const QString &room)
        : m_subjectCell(subjectCell)
        , m_room(room)
    {
    }

    const QString &subjectCell() const { return m_subjectCell; }
    const QString &room() const { return m_room; }

    // What joins the subject and the lesson type in a subject cell: " - ".
    static const QString &joint();

    // The subject cell split at its first " - "; without one, all of it is the subject.
    QString subject() const;
    QString type() const;

    // The subject cell as paper, the web page and the calendar show it: without a " - " that
    // joins nothing, so a lesson with no type reads as its subject alone ("Физика" for
    // "Физика - ") and one with no subject as its type alone. The grid, the CSV and file.txt
    // keep the cell as it stands.
    QString title() const;

    bool isEmpty() const { return m_subjectCell.isEmpty() && m_room.isEmpty(); }

    // This slot's lesson as the entry dialog's answer leaves it: the subject and the type joined
    // by " - " and the room. A filled slot whose subject and type come back as it offered them
    // keeps its subject cell as it stands ("Физика" stays without a " - "), so a lesson only
    // looked at, or given another room, is written back unchanged.
    Lesson answered(const QString &subject, const QString &type, const QString &room) const;

    friend bool operator==(const Lesson &a, const Lesson &b)
    {
        return a.m_subjectCell == b.m_subjectCell && a.m_room == b.m_room;
    }
    friend bool operator!=(const Lesson &a, const Lesson &b) { return !(a == b); }

private:
    QString m_subjectCell;
    QString m_room;
};
