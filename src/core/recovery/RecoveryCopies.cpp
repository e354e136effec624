#include "recovery/RecoveryCopies.h"

#include "group/GroupTimetable.h"
#include "timetable/CellChanges.h"

RecoveryCopies::RecoveryCopies(GroupTimetable *group, QObject *parent)
    : QObject(parent)
    , m_group(group)
{
    openStore();
    m_store->removeStaleLocks();
    connect(m_group, &GroupTimetable::changed, this,
            [this](const CellChanges &changes) { changed(changes); });
    connect(m_group, &GroupTimetable::loaded, this, [this] { loaded(); });
    // A save: the copy goes with the changes it kept.
    connect(m_group, &GroupTimetable::stateChanged, this, [this] {
        if (!m_group->isModified())
            remove();
    });
}

RecoveryCopies::~RecoveryCopies()
{
    // The keeper writes what still waits as it ends, while the store is whole.
    m_keeper.reset();
}

void RecoveryCopies::openStore()
{
    m_keeper.reset();
    m_store = std::make_unique<RecoveryStore>(m_group->folder());
    m_store->setGroupId(m_group->settings().groupId());
    m_keeper = std::make_unique<RecoveryKeeper>(*m_store);
    connect(m_keeper.get(), &RecoveryKeeper::writeFailed, this, &RecoveryCopies::writeFailed);
}

void RecoveryCopies::loaded()
{
    // Another folder: its copies are another store's. The one left behind has no copy of this
    // window's by now, since leaving asked to save or to give the changes up.
    if (m_group->folder() != m_store->folder())
        openStore();
    else
        m_store->setGroupId(m_group->settings().groupId());
}

void RecoveryCopies::changed(const CellChanges &changes)
{
    if (changes.kind == ChangeKind::Load)
        return; // not an edit: loaded() follows
    // The id an export kept since is carried from the next copy on.
    if (m_group->isModified())
        m_store->setGroupId(m_group->settings().groupId());
    if (m_group->isModified() && m_group->twoWeeks()) {
        // A second week not yet on disk started as the first week's copy.
        const int second = GroupTimetable::secondWeek;
        const Week &secondBase =
            m_group->secondOnDisk() ? m_group->savedWeek(second) : m_group->savedWeek();
        m_keeper->onEdit(m_group->savedWeek(), m_group->week(GroupTimetable::firstWeek),
                         RecoveryCopy::Second{secondBase, m_group->week(second)});
    } else if (m_group->isModified()) {
        m_keeper->onEdit(m_group->savedWeek(), m_group->week(GroupTimetable::firstWeek));
    } else {
        remove();
    }
}

void RecoveryCopies::remove()
{
    const Outcome removed = m_keeper->remove();
    if (!removed.ok())
        emit removeFailed(removed.reason());
}

Outcome RecoveryCopies::writeNow()
{
    return m_keeper->writeNow();
}

void RecoveryCopies::discard()
{
    remove();
}
