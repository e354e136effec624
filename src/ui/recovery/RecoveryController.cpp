#include "recovery/RecoveryController.h"

#include "folders/WorkFolder.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"
#include "timetable/CellChanges.h"
#include "timetable/FlexGrid.h"
#include "timetable/StatusLine.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

RecoveryController::RecoveryController(FlexGrid *grid, StatusLine *status, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_status(status)
    , m_store(std::make_unique<RecoveryStore>(QDir::currentPath()))
    , m_keeper(std::make_unique<RecoveryKeeper>(*m_store))
{
    m_state.setSaved(m_grid->week());
    connect(m_grid, &FlexGrid::cellsChanged, this,
            [this](const CellChanges &changes) { changed(changes); });
    connect(m_grid, &FlexGrid::loaded, this, [this] { loaded(); });
    showState();
}

RecoveryController::~RecoveryController() = default;

void RecoveryController::loaded()
{
    // Another folder: its copies are another store's. The one left behind has no copy of this
    // window's by now, since leaving asked to save or to give the changes up.
    if (WorkFolder::canonical(QDir::currentPath()) != m_store->folder()) {
        m_keeper.reset();
        m_store = std::make_unique<RecoveryStore>(QDir::currentPath());
        m_keeper = std::make_unique<RecoveryKeeper>(*m_store);
    }
    m_state.setSaved(m_grid->week());
    showState();
}

void RecoveryController::changed(const CellChanges &changes)
{
    if (changes.kind == ChangeKind::Load)
        return; // not an edit: loaded() follows
    const Week week = m_grid->week();
    m_state.setCurrent(week);
    showState();
    if (!m_state.unsaved()) {
        m_keeper->onReturnedToSaved();
        return;
    }
    const Outcome written = m_keeper->onEdit(week);
    if (!written.ok()) {
        // Not from inside the change: the timer tick that wrote a lesson is still running.
        const QString text =
            written.reason() +
            QStringLiteral("\nКопия несохранённых изменений на случай сбоя не записана; "
                           "до следующей удачной записи это сообщение не повторится.");
        QTimer::singleShot(0, this, [this, text] { tellWhenNoBoxIsOpen(text); });
    }
}

void RecoveryController::tellWhenNoBoxIsOpen(const QString &text)
{
    // After the box the change came with ("Очищено"), never on top of it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, [this, text] { tellWhenNoBoxIsOpen(text); });
        return;
    }
    Boxes::error(text);
}

void RecoveryController::saved(const Week &week)
{
    m_state.setSaved(week);
    m_keeper->onSaved();
    showState();
}

void RecoveryController::discard()
{
    m_store->remove();
}

void RecoveryController::showState()
{
    m_status->setUnsaved(m_state.unsaved());
}

void RecoveryController::offer()
{
    // The newest first; the others wait until it is answered. After a restore they stay for
    // the next start: this window holds one copy, and a second restore would replace the
    // edits of the first.
    for (const QString &orphan : m_store->orphans()) {
        if (offerOne(orphan))
            return;
    }
}

bool RecoveryController::offerOne(const QString &orphan)
{
    const RecoveryStore::Opened opened = m_store->open(orphan);
    if (!opened.copy) {
        const QString where = opened.movedTo == orphan
                                  ? QStringLiteral("Она осталась в файле %1.")
                                  : QStringLiteral("Она перенесена в файл %1.");
        Boxes::error(QStringLiteral("Не удалось прочитать копию несохранённых изменений "
                                    "расписания: %1.\n")
                         .arg(opened.reason) +
                     where.arg(FileReason::path(opened.movedTo)));
        return false;
    }
    const Week loaded = m_state.saved();
    if (opened.copy->sameLessons(loaded)) {
        m_store->discard(orphan);
        return false;
    }
    const QString when =
        QLocale(QLocale::Russian)
            .toString(opened.copy->time().toLocalTime(), QStringLiteral("d MMMM yyyy г. HH:mm"));
    const Boxes::Answer answer =
        Boxes::askOrPutOff(QStringLiteral("Найдены несохранённые изменения расписания от %1. "
                                          "Восстановить их?")
                               .arg(when));
    if (answer == Boxes::Cancel) {
        // Closed unanswered: nothing is lost, the copy is offered again at the next start.
        m_store->release(orphan);
        return true;
    }
    if (answer == Boxes::No) {
        m_store->discard(orphan);
        return false;
    }
    const Outcome taken = m_store->takeOver(orphan);
    m_grid->setWeek(opened.copy->restoredOnto(loaded), ChangeKind::Restore);
    if (!taken.ok())
        Boxes::error(taken.reason());
    return true;
}
