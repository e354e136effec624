#include "recovery/RecoveryController.h"

#include "group/GroupTimetable.h"
#include "recovery/RecoveryMerge.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"
#include "timetable/TimetableFile.h"

#include <QApplication>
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

RecoveryController::RecoveryController(GroupTimetable *group, QObject *parent)
    : QObject(parent)
    , m_group(group)
    , m_copies(group)
{
    connect(&m_copies, &RecoveryCopies::writeFailed, this,
            [this](const QString &reason) { tellFailure(reason); });
    connect(&m_copies, &RecoveryCopies::removeFailed, this, [this](const QString &reason) {
        // Harmless: a copy whose edits the file holds is removed unasked at the next start.
        QTimer::singleShot(0, this, [this, reason] { tellWhenNoBoxIsOpen(reason); });
    });
}

void RecoveryController::writeNow()
{
    const Outcome written = m_copies.writeNow();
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

void RecoveryController::discard()
{
    m_copies.discard();
}

void RecoveryController::discardCopy(const QString &orphan)
{
    const Outcome gone = store().discard(orphan);
    if (!gone.ok())
        Boxes::error(gone.reason() +
                     QStringLiteral("\nЭта копия будет предложена снова при следующем запуске."));
}

void RecoveryController::offer()
{
    // The newest first; the others wait until it is answered. After a restore they stay for
    // the next start: this window holds one copy, and a second restore would replace the
    // edits of the first.
    for (const QString &orphan : store().orphans()) {
        if (offerOne(orphan))
            return;
    }
}

QString RecoveryController::offerText(const RecoveryStore::Opened &opened,
                                      const RecoveryMerge &merge) const
{
    QString text = QStringLiteral("Найдены несохранённые изменения расписания от %1.")
                       .arg(shownTime(opened.copy->time()));
    if (!opened.otherComputer.isEmpty())
        text +=
            QStringLiteral(" Они сделаны на другом компьютере («%1»).").arg(opened.otherComputer);
    if (merge.fileChanged()) {
        const QFileInfo file(m_group->filePath(TimetableFile::fileName()));
        text += file.exists() ? QStringLiteral(" Файл расписания изменён после этой копии, в %1")
                                    .arg(shownHourAndDay(file.lastModified()))
                              : QStringLiteral(" Файл расписания изменён после этой копии.");
    }
    return text + QStringLiteral(" Восстановить их?");
}

bool RecoveryController::offerOne(const QString &orphan)
{
    RecoveryStore &store = this->store();
    const RecoveryStore::Opened opened = store.open(orphan);
    if (!opened.copy.ok()) {
        const QString where = opened.movedTo == orphan
                                  ? QStringLiteral("Она осталась в файле %1.")
                                  : QStringLiteral("Она перенесена в файл %1.");
        Boxes::error(QStringLiteral("Не удалось прочитать копию несохранённых изменений "
                                    "расписания: %1.\n")
                         .arg(opened.copy.reason()) +
                     where.arg(FileReason::path(opened.movedTo)));
        return false;
    }
    const Week loaded = m_group->savedWeek();
    const RecoveryMerge merge(*opened.copy, loaded);
    // The second week of a copy made with two weeks: merged into file2.txt's week, or, where
    // the group has none on disk, into the copy of the first it would start as.
    const std::optional<RecoveryCopy::Second> &second = opened.copy->second();
    const int secondWeek = GroupTimetable::secondWeek;
    const Week secondLoaded = m_group->twoWeeks() ? m_group->week(secondWeek) : loaded;
    const RecoveryCopy secondCopy =
        second ? RecoveryCopy(opened.copy->folder(), opened.copy->time(), second->base,
                              second->week, opened.copy->host())
               : RecoveryCopy();
    const RecoveryMerge secondMerge(secondCopy, secondLoaded);
    const bool secondChanges =
        second ? !m_group->twoWeeks() || !secondMerge.changesNothing() : m_group->twoWeeks();
    if (merge.changesNothing() && !secondChanges) {
        discardCopy(orphan);
        return false;
    }
    const Boxes::Answer answer = Boxes::askOrPutOff(offerText(opened, merge));
    if (answer == Boxes::Cancel) {
        // Closed unanswered: nothing is lost, the copy is offered again at the next start.
        store.release(orphan);
        return true;
    }
    if (answer == Boxes::No) {
        discardCopy(orphan);
        return false;
    }
    // A pair that file.txt changed too is the user's to choose; Нет keeps the file's.
    QList<RecoveryMerge::Pair> conflicts = merge.conflicts();
    if (second)
        conflicts += secondMerge.conflicts();
    const bool copyWins =
        conflicts.isEmpty() ||
        Boxes::ask(QStringLiteral("В этих парах файл и копия различаются: %1. "
                                  "Взять занятия из копии?")
                       .arg(merge.conflicts().isEmpty() ? secondMerge.conflictList()
                                                        : merge.conflictList()));
    const Week restored = merge.result(copyWins);
    if (restored == loaded && !secondChanges) {
        discardCopy(orphan);
        return false;
    }
    const Outcome taken = store.takeOver(orphan);
    m_group->model(GroupTimetable::firstWeek).setWeek(restored, ChangeKind::Restore);
    // The copy's number of weeks is the edits' too.
    if (second && !m_group->twoWeeks())
        m_group->toggleWeeks(secondWeek, WeekModel::editsOf(secondMerge.result(copyWins)),
                             ChangeKind::Restore);
    else if (second)
        m_group->model(secondWeek).setWeek(secondMerge.result(copyWins), ChangeKind::Restore);
    else if (m_group->twoWeeks())
        m_group->toggleWeeks(GroupTimetable::firstWeek, {}, ChangeKind::Restore);
    // The copy taken over started from another week: it now holds this window's, at once.
    writeNow();
    if (!taken.ok())
        Boxes::error(taken.reason());
    return true;
}
