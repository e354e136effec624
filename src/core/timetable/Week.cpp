#include "timetable/Week.h"

namespace {

const QString none;

} // namespace

Week::Week()
    : m_items(TimetableLayout::cells)
{
}

Week::Week(const QStringList &items)
    : m_items(items.mid(0, TimetableLayout::cells))
{
    m_items.resize(TimetableLayout::cells);
}

Week Week::newTimetable()
{
    return Week(TimetableLayout::newTimetable());
}

const QString &Week::text(int col, int row) const
{
    if (col < 0 || col >= TimetableLayout::cols || row < 0 || row >= TimetableLayout::rows)
        return none;
    return m_items.at(TimetableLayout::itemIndex(col, row));
}

void Week::setText(int col, int row, const QString &text)
{
    if (col < 0 || col >= TimetableLayout::cols || row < 0 || row >= TimetableLayout::rows)
        return;
    m_items[TimetableLayout::itemIndex(col, row)] = text;
}

Lesson Week::lesson(int day, int slot) const
{
    return Lesson(text(subjectCol(day), slot), text(roomCol(day), slot));
}

void Week::setLesson(int day, int slot, const Lesson &lesson)
{
    setText(subjectCol(day), slot, lesson.subjectCell());
    setText(roomCol(day), slot, lesson.room());
}

bool Week::hasNoLessons() const
{
    for (int day = firstDay; day <= lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            if (!lesson(day, slot).isEmpty())
                return false;
        }
    }
    return true;
}
