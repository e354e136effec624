#pragma once

#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryWriter.h"
#include "shared/Outcome.h"

#include <QObject>
#include <QTimer>
#include <optional>

class RecoveryStore;
class Week;

// When the recovery copy is written and removed, as the window's changes come. An edit never
// waits for the disk: the copy is written settleMs after the first edit it has not written
// yet, from a snapshot of the latest week, on the writer's thread. Before a risky moment (an
// exit, a folder switch, a print) writeNow puts the latest edits on disk at once. A save or a
// return to the saved state removes the copy; the load does nothing. A copy that cannot be
// written is told once, not at every edit.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // A kill loses at most the edits of this last stretch.
    static constexpr int settleMs = 300;

    explicit RecoveryKeeper(RecoveryStore &store, QObject *parent = nullptr);
    // Writes what is still waiting: a window that ends keeps its edits.
    ~RecoveryKeeper() override;

    // After an edit: `week` as it now is, made from `base` (file.txt as loaded or saved).
    void onEdit(const Week &base, const Week &week);
    // The same for a group of two weeks.
    void onEdit(const Week &base, const Week &week, const RecoveryCopy::Second &second);
    // Waits for a write in progress, then writes the latest edits, if any wait. What the user
    // must be told, as writeFailed says it; success when nothing was written.
    Outcome writeNow();
    // After a save, a return to the saved state, or when the edits are given up: the copy
    // goes, and so does a write still waiting. Nothing to remove is no failure.
    Outcome remove();

    bool failing() const { return m_failing; }
    // True while edits wait for their copy.
    bool waiting() const { return m_latest.has_value() || m_posted > m_settled; }

signals:
    // The failure of the first write in a run of failed ones; nothing while they go on
    // failing, and nothing after a write that succeeds.
    void writeFailed(const QString &reason);

private:
    void settle();
    void written(quint64 job, const Outcome &outcome);

    RecoveryStore &m_store;
    QTimer m_timer;
    std::optional<RecoveryCopy> m_latest; // edits not yet handed to the writer
    quint64 m_posted = 0;                 // the last job handed to the writer
    quint64 m_settled = 0;                // the last job whose outcome came back
    quint64 m_forgotten = 0;              // jobs up to this one wrote what a save made moot
    bool m_failing = false;
    RecoveryWriter m_writer; // last: it ends, finishing its job, before the rest goes
};
