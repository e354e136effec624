#pragma once

#include "colours/SubjectColours.h"
#include "entry/ChoiceList.h"
#include "group/GroupTerm.h"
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
struct NamedWeek;
struct TermChoice;

// One group's timetable as the program holds it: the group's folder (an absolute path, never
// the process's current folder), its week, its three choice lists, its settings with the
// subjects' colours, and whether the week holds changes its file does not. Any number of
// documents of different folders may live side by side; each reads and writes only the files
// of its own folder.
//
// A group may have two alternating weeks: the first (числитель) in file.txt, as a group of one
// week has it, the second (знаменатель) in file2.txt beside it, in the same format, encoding and
// line ends; [weeks] two= in the settings says which. One of the weeks is shown at a time:
// model(), week() and apply() are the shown week's.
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

    static constexpr int firstWeek = 0;  // числитель: file.txt
    static constexpr int secondWeek = 1; // знаменатель: file2.txt

    // When the second week goes, which texts stay: the first week's, or the second's, which
    // then become the first week.
    enum class Keep { First, Second };

    // No folder yet: an empty week of a new timetable's headings.
    explicit GroupTimetable(QObject *parent = nullptr);
    ~GroupTimetable() override;

    // Reads the group in `folder` (taken as an absolute path, links resolved): file.txt into
    // the week (and file2.txt into the second, with two weeks), the settings and the subjects'
    // colours. The first week is shown. The lists are read by whoever shows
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

    // The shown week's.
    WeekModel &model();
    const WeekModel &model() const;
    const Week &week() const;
    // The week as file.txt holds it: as last loaded or saved.
    const Week &savedWeek() const;

    // Either week's, by index (firstWeek, secondWeek). The second week of a group of one week
    // is whatever it last held, and nobody shows or saves it.
    WeekModel &model(int week);
    const Week &week(int week) const;
    const Week &savedWeek(int week) const;

    bool twoWeeks() const { return m_two; }
    // Whether file2.txt holds the second week as the program knows it: read whole or saved.
    bool secondOnDisk() const;
    int shownWeek() const { return m_shown; }
    // Shows the other week (of a group of two); the grid follows shownWeekChanged().
    void showWeek(int week);
    // True when a slot of the two weeks holds other texts.
    bool weeksDiffer() const;
    static QString weekName(int week); // "числитель", "знаменатель"
    // The weeks the exports show: the one week, or both, the числитель first.
    QList<NamedWeek> namedWeeks() const;

    // The one path of edits: writes the cells of the shown week, in order, and reports what
    // they replaced.
    CellChanges apply(const QList<CellEdit> &edits, ChangeKind kind);
    // The same for either week.
    CellChanges apply(int week, const QList<CellEdit> &edits, ChangeKind kind);

    // Two weeks on: the second becomes a copy of the first (every lesson weekly). Off: `keep`
    // says which week's texts the one week holds. One change of kind Weeks, toggled.
    CellChanges setTwoWeeks(bool on, Keep keep = Keep::First);
    // Turns two weeks on or off and writes `edits` into `week`, as one change: what an undo of
    // setTwoWeeks() does, and its redo.
    CellChanges toggleWeeks(int week, const QList<CellEdit> &edits, ChangeKind kind);

    // The group's term and which week comes first.
    const GroupTerm &term() const { return m_term; }
    // Kept in the settings file at once.
    Outcome setTerm(const GroupTerm &term);
    // The same with the term dialog's zone and days off, which the calendar takes.
    Outcome setTerm(const TermChoice &choice);

    ChoiceList &list(ChoiceList::Kind kind);
    GroupSettings &settings() { return m_settings; }
    const GroupSettings &settings() const { return m_settings; }
    // The subjects' colours, following every change of the week.
    const SubjectColours &colours() const { return m_colours; }

    quint64 revision() const { return m_revision; }
    quint64 savedRevision() const { return m_savedRevision; }
    bool isModified() const { return m_revision != m_savedRevision; }
    State state() const;

    // What must be asked, each answered yes, before the weeks may replace their files: that a
    // file could not be read at the load, that another program changed it since, that the
    // lines after its 112th item would go. Fails when the folder is gone.
    Result<QStringList> questionsBeforeSave() const;
    // Writes file2.txt (with two weeks), then file.txt; after turning two weeks off, removes
    // file2.txt after file.txt is written. A failure of the first write changes nothing on
    // disk; a failure after it names the file saved and the one not, and `wroteSome` (if
    // given) says that something was written.
    Outcome save(bool *wroteSome = nullptr);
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
    // Another week is shown, or the group went from one week to two or back.
    void shownWeekChanged();

private:
    void follow(CellChanges changes);
    void makeLists();
    void loadSecond();
    // Each week's words name it and say where the other differs, while there are two.
    void pairWeeks();
    bool differsFromDisk() const;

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
    bool m_two = false;
    bool m_keyMissing = false; // file2.txt made two weeks without [weeks] two=: written at a save
    int m_shown = firstWeek;
    GroupTerm m_term;
    // While a change of both the weeks' number and cells runs: reported as toggled.
    bool m_toggling = false;
};
