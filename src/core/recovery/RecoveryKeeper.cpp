#include "recovery/RecoveryKeeper.h"

#include "recovery/RecoveryStore.h"

Outcome RecoveryKeeper::onEdit(const Week &week)
{
    const Outcome written = m_store.write(week);
    const bool told = m_failing;
    m_failing = !written.ok();
    if (written.ok() || told)
        return Outcome::success();
    return written;
}

void RecoveryKeeper::onSaved()
{
    m_store.remove();
}

void RecoveryKeeper::onReturnedToSaved()
{
    m_store.remove();
}
