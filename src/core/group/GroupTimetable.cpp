#include "group/GroupTimetable.h"

#include "calendar/TermSettings.h"
#include "folders/WorkFolder.h"
#include "group/TwoWeeks.h"
#include "group/WeekFile.h"
#include "timetable/NamedWeek.h"
#include "timetable/TimetableFile.h"

#include "shared/FileReason.h"
#include "timetable/TimetableLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

int listIndex(ChoiceList::Kind kind)
{
    switch (kind) {
    case ChoiceList::Kind::Subjects:
        return 0;
    case ChoiceList::Kind::Types:
        return 1;
    case ChoiceList::Kind::Rooms:
        break;
    }
    return 2;
}

} // namespace

GroupTimetable::GroupTimetable(QObject *parent)
    : QObject(parent)
{
    m_weeks.push_back(std::make_unique<WeekFile>(TimetableFile::fileName()));
    m_weeks.push_back(std::make_unique<WeekFile>(TwoWeeks::secondFileName()));
    for (int index = firstWeek; index <= secondWeek; ++index) {
        WeekFile *file = m_weeks[index].get();
        connect(&file->model(), &WeekModel::cellsChanged, this,
                [this, file, index](const CellChanges &changes) {
                    file->follow(changes);
                    CellChanges told = changes;
                    told.week = index;
                    told.weeksToggled = m_toggling;
                    follow(told);
                });
    }
    m_weeks.front()->model().setWeek(Week::newTimetable(), ChangeKind::Load);
    makeLists();
}

GroupTimetable::~GroupTimetable() = default;

void GroupTimetable::makeLists()
{
    for (const ChoiceList::Kind kind :
         {ChoiceList::Kind::Subjects, ChoiceList::Kind::Types, ChoiceList::Kind::Rooms})
        m_lists[listIndex(kind)] = std::make_unique<ChoiceList>(kind, m_folder);
}

Outcome GroupTimetable::load(const QString &folder)
{
    const Outcome found = WorkFolder::check(folder);
    if (!found.ok())
        return found;
    m_folder = WorkFolder::canonical(folder);
    makeLists();
    m_settings = GroupSettings::load(m_folder);
    m_notes.clear();
    // A new revision, saved: whatever came before is another timetable.
    m_revision = m_savedRevision = ++m_lastRevision;
    m_savedSinceLoad = false;
    m_term = GroupTerm::read(m_settings);
    const bool wasShowingSecond = m_shown != firstWeek;
    m_shown = firstWeek;
    WeekFile &first = *m_weeks.front();
    const QString report = first.load(filePath(first.fileName()));
    if (!report.isEmpty())
        m_notes.append(report);
    loadSecond();
    pairWeeks();
    // A second week that its file does not hold whole is a change to save.
    if (differsFromDisk())
        m_revision = ++m_lastRevision;
    m_colours = m_two ? SubjectColours::read(m_settings, {first.week(), week(secondWeek)})
                      : SubjectColours::read(m_settings, first.week());
    if (!m_settings.note().isEmpty())
        m_notes.append(m_settings.note());
    if (wasShowingSecond || m_two)
        emit shownWeekChanged();
    emit loaded();
    emit stateChanged();
    return Outcome::success();
}

void GroupTimetable::loadSecond()
{
    WeekFile &first = *m_weeks[firstWeek];
    WeekFile &second = *m_weeks[secondWeek];
    const QString path = filePath(second.fileName());
    m_two = TwoWeeks::isOn(m_settings, m_folder, &m_keyMissing);
    if (m_keyMissing)
        m_notes.append(QStringLiteral("В папке группы есть файл %1: у группы две недели "
                                      "(числитель и знаменатель).")
                           .arg(FileReason::path(path)));
    if (!m_two) {
        // Nothing of file2.txt belongs to a group of one week: it is neither read nor removed.
        second.forget();
        second.show(first.week());
        return;
    }
    const QString report = second.load(path);
    if (!second.readWhole()) {
        const QString why =
            second.onDisk()
                ? report.section(QLatin1Char('\n'), 0, 0)
                : QStringLiteral("Файл второй недели %1 не найден.").arg(FileReason::path(path));
        m_notes.append(why + QStringLiteral("\nЗнаменатель начат как копия числителя; файл будет "
                                            "записан при сохранении."));
        second.show(first.week());
        return;
    }
    if (!report.isEmpty())
        m_notes.append(report);
    // The headings, the slots' labels and times are the first week's: the second has the same.
    Week shown = second.week();
    if (TwoWeeks::takeFixedCells(shown, first.week())) {
        m_notes.append(
            QStringLiteral("Заголовки, номера или время пар в файле %1 отличаются от "
                           "файла %2; взяты из файла %2.")
                .arg(FileReason::path(path), FileReason::path(filePath(first.fileName()))));
        second.show(shown);
    }
}

bool GroupTimetable::secondOnDisk() const
{
    const WeekFile &second = *m_weeks[secondWeek];
    return second.onDisk() && second.readWhole();
}

bool GroupTimetable::differsFromDisk() const
{
    if (m_weeks[firstWeek]->differingCells() > 0)
        return true;
    // A group of one week whose file2.txt was its second week: a save removes it.
    if (m_two != secondOnDisk())
        return true;
    return m_two && m_weeks[secondWeek]->differingCells() > 0;
}

QString GroupTimetable::filePath(const QString &name) const
{
    return m_folder.isEmpty() ? name : m_folder + QLatin1Char('/') + name;
}

Outcome GroupTimetable::folderIsThere() const
{
    return WorkFolder::stillThere(m_folder);
}

WeekModel &GroupTimetable::model()
{
    return model(m_shown);
}

const WeekModel &GroupTimetable::model() const
{
    return m_weeks[m_shown]->model();
}

const Week &GroupTimetable::week() const
{
    return week(m_shown);
}

const Week &GroupTimetable::savedWeek() const
{
    return savedWeek(firstWeek);
}

WeekModel &GroupTimetable::model(int week)
{
    return m_weeks[week == secondWeek ? secondWeek : firstWeek]->model();
}

const Week &GroupTimetable::week(int week) const
{
    return m_weeks[week == secondWeek ? secondWeek : firstWeek]->week();
}

const Week &GroupTimetable::savedWeek(int week) const
{
    return m_weeks[week == secondWeek ? secondWeek : firstWeek]->saved();
}

void GroupTimetable::showWeek(int week)
{
    const int shown = m_two && week == secondWeek ? secondWeek : firstWeek;
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownWeekChanged();
}

bool GroupTimetable::weeksDiffer() const
{
    return m_two && week(firstWeek) != week(secondWeek);
}

QList<NamedWeek> GroupTimetable::namedWeeks() const
{
    if (!m_two)
        return NamedWeek::single(week(firstWeek));
    return NamedWeek::two(week(firstWeek), week(secondWeek));
}

QString GroupTimetable::weekName(int week)
{
    return week == secondWeek ? QStringLiteral("знаменатель") : QStringLiteral("числитель");
}

CellChanges GroupTimetable::apply(const QList<CellEdit> &edits, ChangeKind kind)
{
    return apply(m_shown, edits, kind);
}

CellChanges GroupTimetable::apply(int week, const QList<CellEdit> &edits, ChangeKind kind)
{
    CellChanges changes = model(week).apply(edits, kind);
    changes.week = week;
    return changes;
}

CellChanges GroupTimetable::setTwoWeeks(bool on, Keep keep)
{
    if (on == m_two)
        return CellChanges{ChangeKind::Weeks, {}, firstWeek, false};
    if (on)
        return toggleWeeks(secondWeek, WeekModel::editsOf(week(firstWeek)), ChangeKind::Weeks);
    if (keep == Keep::Second)
        return toggleWeeks(firstWeek, WeekModel::editsOf(week(secondWeek)), ChangeKind::Weeks);
    return toggleWeeks(firstWeek, {}, ChangeKind::Weeks);
}

CellChanges GroupTimetable::toggleWeeks(int week, const QList<CellEdit> &edits, ChangeKind kind)
{
    m_two = !m_two;
    pairWeeks();
    // One week: the first is shown; the grid follows before any cell changes under it.
    if (!m_two)
        m_shown = firstWeek;
    emit shownWeekChanged();
    m_toggling = true;
    CellChanges changes = apply(week, edits, kind);
    m_toggling = false;
    changes.weeksToggled = true;
    if (changes.cells.isEmpty()) {
        changes.kind = kind;
        follow(changes); // no cell told it: the number of weeks is the change
    }
    return changes;
}

void GroupTimetable::pairWeeks()
{
    WeekModel &first = model(firstWeek);
    WeekModel &second = model(secondWeek);
    if (!m_two) {
        first.setOtherWeek(nullptr);
        second.setOtherWeek(nullptr);
        return;
    }
    first.setOtherWeek(&second, weekName(firstWeek), weekName(secondWeek));
    second.setOtherWeek(&first, weekName(secondWeek), weekName(firstWeek));
}

Outcome GroupTimetable::setTerm(const GroupTerm &term)
{
    m_term = term;
    term.writeTo(m_settings);
    emit stateChanged();
    return m_settings.keep();
}

Outcome GroupTimetable::setTerm(const TermChoice &choice)
{
    TermSettings::remember(&m_settings, choice);
    return setTerm(GroupTerm(choice.term.first(), choice.term.last(), choice.firstWeek));
}

ChoiceList &GroupTimetable::list(ChoiceList::Kind kind)
{
    return *m_lists[listIndex(kind)];
}

GroupTimetable::State GroupTimetable::state() const
{
    if (isModified())
        return State::Edited;
    return m_savedSinceLoad ? State::Saved : State::Loaded;
}

void GroupTimetable::follow(CellChanges changes)
{
    if (changes.kind != ChangeKind::Load) {
        if (m_two)
            m_colours.follow(QList<Week>{week(firstWeek), week(secondWeek)});
        else
            m_colours.follow(week(firstWeek));
        // Back at what the files hold (undo to the saved state, say): the saved revision again.
        m_revision = differsFromDisk() ? ++m_lastRevision : m_savedRevision;
    }
    emit changed(changes);
    if (changes.kind != ChangeKind::Load)
        emit stateChanged();
}

Result<QStringList> GroupTimetable::questionsBeforeSave() const
{
    const Outcome there = folderIsThere();
    if (!there.ok())
        return there;
    QStringList questions;
    const WeekFile &second = *m_weeks[secondWeek];
    if (m_two)
        questions += second.questionsBeforeSave(filePath(second.fileName()));
    else if (second.onDisk())
        questions += second.questionsBeforeRemoval(filePath(second.fileName()));
    const WeekFile &first = *m_weeks[firstWeek];
    questions += first.questionsBeforeSave(filePath(first.fileName()));
    return questions;
}

Outcome GroupTimetable::save(bool *wroteSome)
{
    if (wroteSome)
        *wroteSome = false;
    // Nothing is written at the place a folder left: not even a new folder is made there.
    const Outcome there = folderIsThere();
    if (!there.ok())
        return there;
    WeekFile &first = *m_weeks[firstWeek];
    WeekFile &second = *m_weeks[secondWeek];
    const QString firstPath = filePath(first.fileName());
    const QString secondPath = filePath(second.fileName());
    // The second week first: a program that reads file.txt alone finds it last, whole.
    if (m_two) {
        // A file2.txt that leads to file.txt (a link) would be overwritten by the first week.
        const QString firstTarget = QFileInfo(firstPath).canonicalFilePath();
        if (!firstTarget.isEmpty() && QFileInfo(secondPath).canonicalFilePath() == firstTarget)
            return Outcome::failure(
                QStringLiteral("Файл %1 ведёт к файлу %2: две недели не могут храниться в "
                               "одном файле. Ничего не записано.")
                    .arg(FileReason::path(secondPath), FileReason::path(firstPath)));
        second.takeEncodingOf(first);
        const Outcome written = second.save(secondPath);
        if (!written.ok())
            return written;
        if (wroteSome)
            *wroteSome = true;
    }
    const Outcome written = first.save(firstPath);
    if (!written.ok()) {
        if (!m_two)
            return written;
        m_revision = ++m_lastRevision; // the second week's file holds its week now
        emit stateChanged();
        return Outcome::failure(
            QStringLiteral("Файл %1 сохранён, файл %2 не сохранён.\n%3")
                .arg(FileReason::path(secondPath), FileReason::path(firstPath), written.reason()));
    }
    if (wroteSome)
        *wroteSome = true;
    if (!m_two && second.onDisk()) {
        QFile gone(secondPath);
        if (gone.exists() && !gone.remove()) {
            m_revision = ++m_lastRevision;
            emit stateChanged();
            return Outcome::failure(
                QStringLiteral("Файл %1 сохранён, файл %2 не удалось удалить: %3.")
                    .arg(FileReason::path(firstPath), FileReason::path(secondPath),
                         gone.errorString()));
        }
        second.forget();
    }
    m_savedRevision = m_revision;
    m_savedSinceLoad = true;
    emit stateChanged();
    return Outcome::success();
}

Outcome GroupTimetable::keepSettings()
{
    m_colours.writeTo(m_settings);
    // A group of one week that never had two keeps no [weeks] at all.
    if (m_two || m_keyMissing || !m_settings.value(TwoWeeks::section(), TwoWeeks::key()).isEmpty())
        m_settings.setValue(TwoWeeks::section(), TwoWeeks::key(),
                            m_two ? QStringLiteral("true") : QStringLiteral("false"));
    m_keyMissing = false;
    return m_settings.keep();
}
