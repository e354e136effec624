#pragma once

#include "recovery/RecoveryKeeper.h"
#include "recovery/RecoveryStore.h"
#include "recovery/UnsavedState.h"

#include <QObject>

class FlexGrid;
class QLabel;
struct CellChanges;

// The timetable window's unsaved edits: the status line that says there are some, the
// recovery copy written after every edit, and the offer at start-up to take back the edits a
// closed window or a crash left behind.
class RecoveryController : public QObject {
    Q_OBJECT

public:
    // Follows `grid`, whose texts are those just loaded, and shows its state in `status`.
    RecoveryController(FlexGrid *grid, QLabel *status, QObject *parent = nullptr);

    // After file.txt was written with `week`.
    void saved(const Week &week);
    // Offers the recovery copies this folder's earlier runs left behind; the window calls it
    // once it is on screen.
    void offer();

    const UnsavedState &state() const { return m_state; }
    RecoveryStore &store() { return m_store; }

private:
    void changed(const CellChanges &changes);
    void showState();
    // True when the user took the copy back.
    bool offerOne(const QString &orphan);

    FlexGrid *m_grid;
    QLabel *m_status;
    UnsavedState m_state;
    RecoveryStore m_store;
    RecoveryKeeper m_keeper;
};
