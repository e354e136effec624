#pragma once

#include "recovery/RecoveryKeeper.h"
#include "recovery/RecoveryStore.h"
#include "recovery/UnsavedState.h"

#include <QObject>
#include <memory>

class FlexGrid;
class RecoveryMerge;
class StatusLine;
struct CellChanges;

// The timetable window's unsaved edits: the mark in the status line, the recovery copy written
// shortly after the edits, and the offer after a load to take back the edits that a closed
// window or a crash left for that folder.
class RecoveryController : public QObject {
    Q_OBJECT

public:
    // Follows `grid` in the current folder and marks unsaved changes in `status`. Lock files
    // that killed programs left behind go first.
    RecoveryController(FlexGrid *grid, StatusLine *status, QObject *parent = nullptr);
    ~RecoveryController() override;

    // After file.txt was written with `week`.
    void saved(const Week &week);
    // The user gave up the unsaved changes (to open another folder, say).
    void discard();
    // Before a risky moment (an exit, a folder switch, a print or an export): waits for a
    // write in progress and writes the latest edits at once.
    void writeNow();
    // Offers the recovery copies of the current folder that earlier runs left behind; the
    // window calls it after a load, once the window is on screen.
    void offer();

    const UnsavedState &state() const { return m_state; }
    RecoveryStore &store() { return *m_store; }
    RecoveryKeeper &keeper() { return *m_keeper; }

private:
    void changed(const CellChanges &changes);
    void loaded();
    void showState();
    void keepCopies();
    void tellFailure(const QString &reason);
    void tellWhenNoBoxIsOpen(const QString &text);
    // True when the user took the copy back.
    bool offerOne(const QString &orphan);
    static QString offerText(const RecoveryStore::Opened &opened, const RecoveryMerge &merge);

    FlexGrid *m_grid;
    StatusLine *m_status;
    UnsavedState m_state;
    std::unique_ptr<RecoveryStore> m_store;
    std::unique_ptr<RecoveryKeeper> m_keeper;
};
