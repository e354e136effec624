#include "recovery/RecoveryController.h"

#include "folders/WorkFolder.h"
#include "recovery/RecoveryMerge.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"
#include "timetable/CellChanges.h"
#include "timetable/FlexGrid.h"
#include "timetable/StatusLine.h"
#include "timetable/TimetableFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace {

QString shownTime(const QDateTime &time)
{
    return QLocale(QLocale::Russian)
        .toString(time.toLocalTime(), QStringLiteral("d MMMM yyyy г. HH:mm"));
}

// "в 15:30 24 декабря 2025 г.": the hour first, as the sentence says "в" before it.
QString shownHourAndDay(const QDateTime &time)
{
    return QLocale(QLocale::Russian)
        .toString(time.toLocalTime(), QStringLiteral("HH:mm d MMMM yyyy г."));
}

} // namespace

RecoveryController::RecoveryController(FlexGrid *grid, StatusLine *status, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_status(status)
{
    keepCopies();
    m_store->removeStaleLocks();
    m_state.setSaved(m_grid->week());
    connect(m_grid, &FlexGrid::cellsChanged, this,
            [this](const CellChanges &changes) { changed(changes); });
    connect(m_grid, &FlexGrid::loaded, this, [this] { loaded(); });
    showState();
}

RecoveryController::~RecoveryController()
{
    // The keeper writes what still waits as it ends, while this object is whole.
    m_keeper.reset();
}

void RecoveryController::keepCopies()
{
    m_keeper.reset();
    m_store = std::make_unique<RecoveryStore>(QDir::currentPath());
    m_keeper = std::make_unique<RecoveryKeeper>(*m_store);
    connect(m_keeper.get(), &RecoveryKeeper::writeFailed, this,
            [this](const QString &reason) { tellFailure(reason); });
}

void RecoveryController::loaded()
{
    // Another folder: its copies are another store's. The one left behind has no copy of this
    // window's by now, since leaving asked to save or to give the changes up.
    if (WorkFolder::canonical(QDir::currentPath()) != m_store->folder())
        keepCopies();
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
    if (m_state.unsaved())
        m_keeper->onEdit(m_state.saved(), week);
    else
        m_keeper->remove();
}

void RecoveryController::writeNow()
{
    const Outcome written = m_keeper->writeNow();
    if (!written.ok())
        tellFailure(written.reason());
}

void RecoveryController::tellFailure(const QString &reason)
{
    // Never from inside the change or the command that led here: a box waits its turn.
    const QString text =
        reason + QStringLiteral("\nКопия несохранённых изменений на случай сбоя не записана; "
                                "до следующей удачной записи это сообщение не повторится.");
    QTimer::singleShot(0, this, [this, text] { tellWhenNoBoxIsOpen(text); });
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
    m_keeper->remove();
    showState();
}

void RecoveryController::discard()
{
    m_keeper->remove();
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

QString RecoveryController::offerText(const RecoveryStore::Opened &opened,
                                      const RecoveryMerge &merge)
{
    QString text = QStringLiteral("Найдены несохранённые изменения расписания от %1.")
                       .arg(shownTime(opened.copy->time()));
    if (!opened.otherComputer.isEmpty())
        text +=
            QStringLiteral(" Они сделаны на другом компьютере («%1»).").arg(opened.otherComputer);
    if (merge.fileChanged()) {
        const QFileInfo file(TimetableFile::fileName());
        text += file.exists() ? QStringLiteral(" Файл расписания изменён после этой копии, в %1")
                                    .arg(shownHourAndDay(file.lastModified()))
                              : QStringLiteral(" Файл расписания изменён после этой копии.");
    }
    return text + QStringLiteral(" Восстановить их?");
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
    const RecoveryMerge merge(*opened.copy, loaded);
    if (merge.changesNothing()) {
        m_store->discard(orphan);
        return false;
    }
    const Boxes::Answer answer = Boxes::askOrPutOff(offerText(opened, merge));
    if (answer == Boxes::Cancel) {
        // Closed unanswered: nothing is lost, the copy is offered again at the next start.
        m_store->release(orphan);
        return true;
    }
    if (answer == Boxes::No) {
        m_store->discard(orphan);
        return false;
    }
    // A pair that file.txt changed too is the user's to choose; Нет keeps the file's.
    const bool copyWins = merge.conflicts().isEmpty() ||
                          Boxes::ask(QStringLiteral("В этих парах файл и копия различаются: %1. "
                                                    "Взять занятия из копии?")
                                         .arg(merge.conflictList()));
    const Week restored = merge.result(copyWins);
    if (restored == loaded) {
        m_store->discard(orphan);
        return false;
    }
    const Outcome taken = m_store->takeOver(orphan);
    m_grid->setWeek(restored, ChangeKind::Restore);
    // The copy taken over started from another week: it now holds this window's, at once.
    writeNow();
    if (!taken.ok())
        Boxes::error(taken.reason());
    return true;
}
