#include "recovery/RecoveryMerge.h"

#include "timetable/TimetableLayout.h"

#include <QStringList>

namespace {

// The conflicts a question names one by one; the rest are counted.
constexpr int namedConflicts = 10;

bool samePair(const Week &a, const Week &b, int day, int slot)
{
    return a.text(Week::subjectCol(day), slot) == b.text(Week::subjectCol(day), slot) &&
           a.text(Week::roomCol(day), slot) == b.text(Week::roomCol(day), slot);
}

void copyPair(Week &to, const Week &from, int day, int slot)
{
    to.setText(Week::subjectCol(day), slot, from.text(Week::subjectCol(day), slot));
    to.setText(Week::roomCol(day), slot, from.text(Week::roomCol(day), slot));
}

} // namespace

RecoveryMerge::RecoveryMerge(const RecoveryCopy &copy, const Week &file)
    : m_copy(copy.week())
    , m_file(file)
{
    // Without a base every pair of the copy counts as an edit, made on the file as it is now.
    const Week &base = copy.hasBase() ? copy.base() : file;
    m_fileChanged = base != file;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
            if (samePair(m_copy, base, day, slot) || samePair(m_copy, file, day, slot))
                continue; // not edited, or the file holds the edit already
            if (samePair(file, base, day, slot))
                m_taken.append(Pair{day, slot});
            else
                m_conflicts.append(Pair{day, slot});
        }
    }
}

Week RecoveryMerge::result(bool copyWinsConflicts) const
{
    Week week = m_file;
    for (const Pair &pair : m_taken)
        copyPair(week, m_copy, pair.day, pair.slot);
    if (copyWinsConflicts) {
        for (const Pair &pair : m_conflicts)
            copyPair(week, m_copy, pair.day, pair.slot);
    }
    return week;
}

bool RecoveryMerge::changesNothing() const
{
    return m_taken.isEmpty() && m_conflicts.isEmpty();
}

QString RecoveryMerge::conflictList() const
{
    QStringList named;
    for (int i = 0; i < m_conflicts.size() && i < namedConflicts; ++i) {
        const Pair &pair = m_conflicts.at(i);
        named.append(
            TimetableLayout::describeSlot(m_file.items(), Week::subjectCol(pair.day), pair.slot));
    }
    QString list = named.join(QStringLiteral("; "));
    if (m_conflicts.size() > namedConflicts)
        list += QStringLiteral(" и ещё %1").arg(m_conflicts.size() - namedConflicts);
    return list;
}
