#pragma once

#include "colours/SubjectColours.h"
#include "entry/ChoiceList.h"
#include "settings/GroupSettings.h"
#include "shared/Outcome.h"
#include "shared/Result.h"
#include "timetable/CellChanges.h"
#include "timetable/CellEdit.h"
#include "timetable/WeekModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class WeekFile;

// One group's timetable as the program holds it: the group's folder (an absolute path, never
// the process's current folder), its week, its three choice lists, its settings with the
// subjects' colours, and whether the week holds changes its file does not. Any number of
// documents of different folders may live side by side; each reads and writes only the files
// of its own folder.
//
// Every change of the week's texts goes through its model and is reported once, by changed().
// One revision counter tells the state: each change that leaves the week other than its file
// gives a new revision, and a week that holds what its file holds again (a save, or undo back
// to it) has the saved revision.
class GroupTimetable : public QObject {
    Q_OBJECT

public:
    enum class State {
        Loaded, // as read from the folder; nothing changed since
        Edited, // the week holds changes its file does not
        Saved,  // the week was written to its file, and nothing changed since
    };

    // No folder yet: an empty week of a new timetable's headings.
    explicit GroupTimetable(QObject *parent = nullptr);
    ~GroupTimetable() override;

    // Reads the group in `folder` (taken as an absolute path, links resolved): file.txt into
    // the week, the settings and the subjects' colours. The lists are read by whoever shows
    // them, each time. A missing or damaged file is no failure, but a note (loadNotes()); only a
    // folder that is not there fails, and then nothing changes.
    Outcome load(const QString &folder);
    // What the last load found wrong with the folder's files, one whole message each.
    const QStringList &loadNotes() const { return m_notes; }

    const QString &folder() const { return m_folder; }
    // The file of this group called `name` ("file.txt").
    QString filePath(const QString &name) const;
    // Success while the folder is where it was when it was opened; after it was renamed, moved
    // or deleted, why nothing can be written there, naming it.
    Outcome folderIsThere() const;

    WeekModel &model();
    const WeekModel &model() const;
    const Week &week() const;
    // The week as file.txt holds it: as last loaded or saved.
    const Week &savedWeek() const;

    // The one path of edits: writes the cells, in order, and reports what they replaced.
    CellChanges apply(const QList<CellEdit> &edits, ChangeKind kind);

    ChoiceList &list(ChoiceList::Kind kind);
    GroupSettings &settings() { return m_settings; }
    const GroupSettings &settings() const { return m_settings; }
    // The subjects' colours, following every change of the week.
    const SubjectColours &colours() const { return m_colours; }

    quint64 revision() const { return m_revision; }
    quint64 savedRevision() const { return m_savedRevision; }
    bool isModified() const { return m_revision != m_savedRevision; }
    State state() const;

    // What must be asked, each answered yes, before the week may replace file.txt: that the
    // file could not be read at the load, that another program changed it since, that the
    // lines after its 112th item would go. Fails when the folder is gone.
    Result<QStringList> questionsBeforeSave() const;
    // Writes the week to file.txt; a failure changes nothing on disk.
    Outcome save();
    // After a save: the subjects' colours (and the group's id) go into the settings file.
    Outcome keepSettings();

signals:
    // Every change of the week's texts, a load's included, after the state has followed it.
    void changed(const CellChanges &changes);
    // Another timetable, or the same one read again: what came before is gone (undo steps,
    // say), even if its texts were the same. After the load's changed().
    void loaded();
    // The revision or the state changed: an edit, a save, a load.
    void stateChanged();

private:
    void follow(const CellChanges &changes);
    void makeLists();

    QString m_folder;
    std::vector<std::unique_ptr<WeekFile>> m_weeks; // the first is file.txt's
    std::array<std::unique_ptr<ChoiceList>, 3> m_lists;
    GroupSettings m_settings;
    SubjectColours m_colours;
    QStringList m_notes;
    quint64 m_lastRevision = 0; // the newest revision given
    quint64 m_revision = 0;
    quint64 m_savedRevision = 0;
    bool m_savedSinceLoad = false;
};
