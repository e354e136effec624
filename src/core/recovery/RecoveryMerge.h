#pragma once

#include "recovery/RecoveryCopy.h"
#include "timetable/Week.h"

#include <QList>
#include <QString>

// What taking a recovery copy back does to the week in file.txt. The copy's edits are the
// lesson pairs (subject and room of one slot) where it differs from the week it started from;
// each goes into the file's week, so that what file.txt gained since, from this window or
// another, stays. A pair that the file changed too, and otherwise than the copy, is a
// conflict, and the user chooses. A copy without a base takes back every pair it holds.
class RecoveryMerge {
public:
    struct Pair {
        int day = 0;
        int slot = 0;
    };

    RecoveryMerge(const RecoveryCopy &copy, const Week &file);

    // True when file.txt holds other texts than the week the copy started from.
    bool fileChanged() const { return m_fileChanged; }
    // The pairs both changed, differently, in file order.
    const QList<Pair> &conflicts() const { return m_conflicts; }
    // The file's week with the copy's edits; in a conflict, the copy's pair or the file's.
    Week result(bool copyWinsConflicts) const;
    // True when taking the copy back would change nothing: the file holds all its edits.
    bool changesNothing() const;

    // "«Понедельник», 1 пара; «Вторник», 3 пара": the conflicts, for the question; after ten,
    // the rest are counted.
    QString conflictList() const;

private:
    Week m_copy;
    Week m_file;
    QList<Pair> m_taken;
    QList<Pair> m_conflicts;
    bool m_fileChanged = false;
};
