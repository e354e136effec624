#pragma once

#include "recovery/RecoveryCopies.h"
#include "recovery/RecoveryStore.h"

#include <QObject>

class GroupTimetable;
class RecoveryMerge;

// What the user hears of the recovery copies of a group's document: a copy that cannot be
// written or removed, told in a box, and the offer after a load to take back the edits that a
// closed window or a crash left for that group.
class RecoveryController : public QObject {
    Q_OBJECT

public:
    // Keeps the copies of `group`, which outlives it.
    explicit RecoveryController(GroupTimetable *group, QObject *parent = nullptr);

    // The user gave up the unsaved changes (to open another folder, say).
    void discard();
    // Before a risky moment (an exit, a folder switch, a print or an export): waits for a
    // write in progress and writes the latest edits at once.
    void writeNow();
    // Offers the recovery copies of the group that earlier runs left behind; the window calls
    // it after a load, once the window is on screen.
    void offer();

    RecoveryStore &store() { return m_copies.store(); }
    RecoveryKeeper &keeper() { return m_copies.keeper(); }

private:
    void tellFailure(const QString &reason);
    void tellWhenNoBoxIsOpen(const QString &text);
    // True when the user took the copy back.
    bool offerOne(const QString &orphan);
    // An orphan deleted, or why it could not be, in a box.
    void discardCopy(const QString &orphan);
    QString offerText(const RecoveryStore::Opened &opened, const RecoveryMerge &merge) const;

    GroupTimetable *m_group;
    RecoveryCopies m_copies;
};
