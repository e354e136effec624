#pragma once

#include "timetable/Lesson.h"
#include "timetable/TimetableLayout.h"

#include <QString>
#include <QStringList>

// The whole timetable as a value: the 112 cell texts in file order (column after column), with
// named access to what the program and its exports read. Days are numbered 1 (Monday, the first
// column pair) to 7 (Sunday) by position, whatever their headings say; slots 1 to 6.
class Week {
public:
    static constexpr int firstDay = 1;
    static constexpr int lastDay = 7;

    // Every cell empty.
    Week();
    // The first 112 items; missing ones are empty.
    explicit Week(const QStringList &items);
    // Headings and labels of a new timetable, every slot empty.
    static Week newTimetable();

    const QStringList &items() const { return m_items; }

    const QString &text(int col, int row) const;
    void setText(int col, int row, const QString &text);

    static constexpr int subjectCol(int day) { return TimetableLayout::fixedCols + 2 * (day - 1); }
    static constexpr int roomCol(int day) { return subjectCol(day) + 1; }
    // The day whose pair holds the column (1 to 7), or 0 for a label column.
    static constexpr int dayOfCol(int col)
    {
        return col < TimetableLayout::fixedCols ? 0 : (col - TimetableLayout::fixedCols) / 2 + 1;
    }

    const QString &dayHeading(int day) const { return text(subjectCol(day), 0); }
    const QString &slotLabel(int slot) const { return text(0, slot); }
    const QString &slotTime(int slot) const { return text(1, slot); }

    Lesson lesson(int day, int slot) const;
    void setLesson(int day, int slot, const Lesson &lesson);

    // True when no slot of any day holds a text.
    bool hasNoLessons() const;

    friend bool operator==(const Week &a, const Week &b) { return a.m_items == b.m_items; }
    friend bool operator!=(const Week &a, const Week &b) { return !(a == b); }

private:
    QStringList m_items;
};
