#pragma once

#include "shared/Outcome.h"

class RecoveryStore;
class Week;

// When the recovery copy is written and removed, as the window's changes come: every edit
// writes the whole week, a save or a return to the saved state removes it, the load does
// nothing. A copy that cannot be written is told once, not at every edit.
class RecoveryKeeper {
public:
    explicit RecoveryKeeper(RecoveryStore &store)
        : m_store(store)
    {
    }

    // What the user must be told: the failure of the first write in a run of failed ones.
    // Success while they go on failing, and after every write that succeeds.
    Outcome onEdit(const Week &week);
    void onSaved();
    void onReturnedToSaved();

    bool failing() const { return m_failing; }

private:
    RecoveryStore &m_store;
    bool m_failing = false;
};
