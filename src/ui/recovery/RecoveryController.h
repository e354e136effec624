#pragma once

#include "recovery/RecoveryKeeper.h"
#include "recovery/RecoveryStore.h"
#include "recovery/UnsavedState.h"

#include <QObject>
#include <memory>

class FlexGrid;
class StatusLine;
struct CellChanges;

// The timetable window's unsaved edits: the mark in the status line, the recovery copy written
// after every edit, and the offer after a load to take back the edits that a closed window or
// a crash left for that folder.
class RecoveryController : public QObject {
    Q_OBJECT

public:
    // Follows `grid` in the current folder and marks unsaved changes in `status`.
    RecoveryController(FlexGrid *grid, StatusLine *status, QObject *parent = nullptr);
    ~RecoveryController() override;

    // After file.txt was written with `week`.
    void saved(const Week &week);
    // The user gave up the unsaved changes (to open another folder, say).
    void discard();
    // Offers the recovery copies of the current folder that earlier runs left behind; the
    // window calls it after a load, once the window is on screen.
    void offer();

    const UnsavedState &state() const { return m_state; }
    RecoveryStore &store() { return *m_store; }

private:
    void changed(const CellChanges &changes);
    void loaded();
    void showState();
    void tellWhenNoBoxIsOpen(const QString &text);
    // True when the user took the copy back.
    bool offerOne(const QString &orphan);

    FlexGrid *m_grid;
    StatusLine *m_status;
    UnsavedState m_state;
    std::unique_ptr<RecoveryStore> m_store;
    std::unique_ptr<RecoveryKeeper> m_keeper;
};
