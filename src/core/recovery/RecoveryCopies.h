#pragma once

#include "recovery/RecoveryKeeper.h"
#include "recovery/RecoveryStore.h"
#include "shared/Outcome.h"

#include <QObject>
#include <memory>

class GroupTimetable;
struct CellChanges;

// The recovery copy of one group's document: written shortly after each edit that leaves the
// week other than its file, removed once the week holds what its file holds (a save, or undo
// back to it), kept in the store of the group's folder, which changes with the folder.
class RecoveryCopies : public QObject {
    Q_OBJECT

public:
    // Follows `group`, which outlives it. Lock files that killed programs left behind go first.
    explicit RecoveryCopies(GroupTimetable *group, QObject *parent = nullptr);
    ~RecoveryCopies() override;

    // Before a risky moment (an exit, a folder switch, a print or an export): waits for a write
    // in progress and writes the latest edits at once. The failure to tell, if any: a run of
    // failures is told once, here or by writeFailed.
    Outcome writeNow();
    // The user gave up the unsaved changes (to open another folder, say): the copy goes.
    void discard();

    RecoveryStore &store() { return *m_store; }
    RecoveryKeeper &keeper() { return *m_keeper; }

signals:
    // A copy written on the writer's thread failed, the first of a run of failures.
    void writeFailed(const QString &reason);
    // The copy of changes now saved or given up could not be removed.
    void removeFailed(const QString &reason);

private:
    void changed(const CellChanges &changes);
    void loaded();
    void openStore();
    void remove();

    GroupTimetable *m_group;
    std::unique_ptr<RecoveryStore> m_store;
    std::unique_ptr<RecoveryKeeper> m_keeper;
};
