#include "group/GroupTimetable.h"

#include "folders/WorkFolder.h"
#include "group/WeekFile.h"
#include "timetable/TimetableFile.h"

#include <QDir>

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
    for (const auto &week : m_weeks) {
        connect(&week->model(), &WeekModel::cellsChanged, this,
                [this, file = week.get()](const CellChanges &changes) {
                    file->follow(changes);
                    follow(changes);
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
    WeekFile &first = *m_weeks.front();
    const QString report = first.load(filePath(first.fileName()));
    if (!report.isEmpty())
        m_notes.append(report);
    m_colours = SubjectColours::read(m_settings, first.week());
    if (!m_settings.note().isEmpty())
        m_notes.append(m_settings.note());
    emit loaded();
    emit stateChanged();
    return Outcome::success();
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
    return m_weeks.front()->model();
}

const WeekModel &GroupTimetable::model() const
{
    return m_weeks.front()->model();
}

const Week &GroupTimetable::week() const
{
    return m_weeks.front()->week();
}

const Week &GroupTimetable::savedWeek() const
{
    return m_weeks.front()->saved();
}

CellChanges GroupTimetable::apply(const QList<CellEdit> &edits, ChangeKind kind)
{
    return model().apply(edits, kind);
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

void GroupTimetable::follow(const CellChanges &changes)
{
    if (changes.kind != ChangeKind::Load) {
        m_colours.follow(week());
        bool differs = false;
        for (const auto &file : m_weeks)
            differs = differs || file->differingCells() > 0;
        // Back at what the files hold (undo to the saved state, say): the saved revision again.
        m_revision = differs ? ++m_lastRevision : m_savedRevision;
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
    for (const auto &file : m_weeks)
        questions += file->questionsBeforeSave(filePath(file->fileName()));
    return questions;
}

Outcome GroupTimetable::save()
{
    // Nothing is written at the place a folder left: not even a new folder is made there.
    const Outcome there = folderIsThere();
    if (!there.ok())
        return there;
    for (const auto &file : m_weeks) {
        const Outcome written = file->save(filePath(file->fileName()));
        if (!written.ok())
            return written;
    }
    m_savedRevision = m_revision;
    m_savedSinceLoad = true;
    emit stateChanged();
    return Outcome::success();
}

Outcome GroupTimetable::keepSettings()
{
    m_colours.writeTo(m_settings);
    return m_settings.keep();
}
