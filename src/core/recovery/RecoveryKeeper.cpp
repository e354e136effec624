#include "recovery/RecoveryKeeper.h"

#include "recovery/RecoveryStore.h"

#include <QCoreApplication>
#include <QEvent>

RecoveryKeeper::RecoveryKeeper(RecoveryStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(settleMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { settle(); });
}

RecoveryKeeper::~RecoveryKeeper()
{
    // Nobody is left to tell of a failure; the copy is left as the last write left it.
    const Outcome last = writeNow();
    Q_UNUSED(last);
}

void RecoveryKeeper::onEdit(const Week &base, const Week &week)
{
    // Only a snapshot: the texts are shared with the grid, nothing is copied or written yet.
    // The timer runs from the first edit not yet written, so that edits that keep coming
    // are still written every settleMs.
    m_latest = m_store.copyOf(base, week);
    if (!m_timer.isActive())
        m_timer.start();
}

void RecoveryKeeper::onEdit(const Week &base, const Week &week, const RecoveryCopy::Second &second)
{
    onEdit(base, week);
    m_latest->setSecond(second.base, second.week);
}

void RecoveryKeeper::settle()
{
    if (!m_latest)
        return;
    // The lock is taken here, on this thread; the writer only writes.
    const Outcome claimed = m_store.claimOwnFile();
    const quint64 job = ++m_posted;
    RecoveryStore *store = &m_store;
    m_writer.post([this, store, job, copy = std::move(*m_latest), claimed] {
        const Outcome outcome = store->writeFile(copy, claimed);
        QMetaObject::invokeMethod(
            this, [this, job, outcome] { written(job, outcome); }, Qt::QueuedConnection);
    });
    m_latest.reset();
}

void RecoveryKeeper::written(quint64 job, const Outcome &outcome)
{
    m_settled = qMax(m_settled, job);
    if (job <= m_forgotten)
        return; // a save removed the copy since: whatever became of it is moot
    const bool told = m_failing;
    m_failing = !outcome.ok();
    if (!outcome.ok() && !told)
        emit writeFailed(outcome.reason());
}

Outcome RecoveryKeeper::writeNow()
{
    m_timer.stop();
    m_writer.finish();
    // The outcomes of the writer's jobs, in their order, before the one written here.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_settled = m_posted;
    if (!m_latest)
        return Outcome::success();
    const RecoveryCopy copy = std::move(*m_latest);
    m_latest.reset();
    const Outcome outcome = m_store.writeFile(copy, m_store.claimOwnFile());
    const bool told = m_failing;
    m_failing = !outcome.ok();
    return outcome.ok() || told ? Outcome::success() : outcome;
}

Outcome RecoveryKeeper::remove()
{
    m_timer.stop();
    m_latest.reset();
    m_writer.drop(); // a write still running ends before the file goes
    m_forgotten = m_posted;
    m_settled = m_posted;
    return m_store.remove();
}
