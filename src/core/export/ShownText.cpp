#include "export/ShownText.h"

#include "timetable/Week.h"

QString ShownText::of(const Week &week, int col, int row)
{
    if (TimetableLayout::isSubjectCell(col, row))
        return week.lesson(Week::dayOfCol(col), row).title();
    return week.text(col, row);
}
