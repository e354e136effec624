#include "edit/EditHistory.h"

#include "edit/CellsStep.h"
#include "edit/StepName.h"
#include "group/GroupTimetable.h"
#include "timetable/CellChanges.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"

#include <QUndoStack>

namespace {

qsizetype bytesOf(const QUndoCommand *command)
{
    qsizetype bytes = 0;
    for (const CellChange &cell : static_cast<const CellsStep *>(command)->cells())
        bytes += (cell.oldText.size() + cell.newText.size()) * qsizetype(sizeof(QChar));
    return bytes;
}

} // namespace

EditHistory::EditHistory(GroupTimetable *group, FlexGrid *grid, QObject *parent)
    : QObject(parent)
    , m_group(group)
    , m_grid(grid)
    , m_stack(new QUndoStack(this))
{
    m_stack->setUndoLimit(stepLimit);
    connect(m_group, &GroupTimetable::changed, this,
            [this](const CellChanges &changes) { record(changes); });
    connect(m_group, &GroupTimetable::loaded, this, [this] {
        m_stack->clear();
        m_bytes = 0;
        emit recorded();
    });
    // A save, say. Not while the stack itself is undoing or redoing: it moves its index only
    // after the step's change, so its clean state follows once the step is done.
    connect(m_group, &GroupTimetable::stateChanged, this, [this] {
        if (!m_stepping)
            followState();
    });
}

EditHistory::~EditHistory()
{
    // A history that ends is no change of steps: the stack empties itself without a word, so
    // nobody hears from it while the window around it is taken apart.
    m_stack->blockSignals(true);
}

void EditHistory::undo()
{
    m_stepping = true;
    m_stack->undo();
    m_stepping = false;
    followState();
}

void EditHistory::redo()
{
    m_stepping = true;
    m_stack->redo();
    m_stepping = false;
    followState();
}

void EditHistory::followState()
{
    if (!m_group->isModified())
        m_stack->setClean();
    else if (m_stack->isClean())
        m_stack->resetClean();
}

void EditHistory::record(const CellChanges &changes)
{
    switch (changes.kind) {
    case ChangeKind::Load: // no step: the history starts afresh on loaded
    case ChangeKind::Undo:
    case ChangeKind::Redo:
        return;
    default:
        break;
    }
    // The steps undone go with the push, as a new edit ends their redo; the stack drops its
    // oldest step itself when the push takes it past stepLimit.
    for (int i = m_stack->index(); i < m_stack->count(); ++i)
        m_bytes -= bytesOf(m_stack->command(i));
    if (m_stack->index() >= stepLimit)
        m_bytes -= bytesOf(m_stack->command(0));
    auto *step =
        new CellsStep(m_grid, m_group, changes,
                      StepName::of(changes, m_group->week(changes.week), m_group->twoWeeks()));
    m_bytes += bytesOf(step);
    m_stepping = true; // the push redoes the step, which is written already
    m_stack->push(step);
    m_stepping = false;
    if (m_bytes > textLimit && m_stack->count() > 1)
        dropOldest();
    followState();
    emit recorded();
}

void EditHistory::dropOldest()
{
    // QUndoStack cannot be asked to drop its first step: the steps kept are made anew on an
    // empty stack. Every step is done at this moment (the push ended the redo), so none is
    // written to the grid again.
    int first = 0;
    while (m_stack->count() - first > 1 && m_bytes > textLimit) {
        m_bytes -= bytesOf(m_stack->command(first));
        ++first;
    }
    struct Kept {
        CellChanges changes;
        QString name;
    };
    QList<Kept> kept;
    for (int i = first; i < m_stack->count(); ++i) {
        const auto *step = static_cast<const CellsStep *>(m_stack->command(i));
        kept.append(Kept{step->changes(), step->text()});
    }
    const QSignalBlocker quiet(m_stack);
    m_stack->clear();
    for (const Kept &step : std::as_const(kept))
        m_stack->push(new CellsStep(m_grid, m_group, step.changes, step.name));
}
