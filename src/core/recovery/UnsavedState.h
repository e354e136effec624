#pragma once

#include "timetable/Week.h"

// Whether the grid holds changes that file.txt does not: the week as last loaded or saved
// against the week in the grid. Coming back to that week, by undo for instance, leaves nothing
// unsaved.
class UnsavedState {
public:
    // At the load and after a save: the grid and the file agree.
    void setSaved(const Week &week)
    {
        m_saved = week;
        m_current = week;
    }
    // After every change of the grid.
    void setCurrent(const Week &week) { m_current = week; }

    bool unsaved() const { return m_current != m_saved; }
    const Week &saved() const { return m_saved; }

private:
    Week m_saved;
    Week m_current;
};
