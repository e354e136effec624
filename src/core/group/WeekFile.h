#pragma once

#include "shared/FileFingerprint.h"
#include "shared/Outcome.h"
#include "shared/Result.h"
#include "shared/TextEncoding.h"
#include "timetable/WeekModel.h"

#include <QString>
#include <QStringList>

// One week of a group with its timetable file (file.txt): the model that holds its cells, the
// week as the file holds it (as last loaded or saved), and what the load found out about the
// file that a save must respect: its encoding, its bytes' fingerprint, whether it could be
// read, whether lines follow its 112th item.
class WeekFile {
public:
    explicit WeekFile(const QString &fileName);
    WeekFile(const WeekFile &) = delete;
    WeekFile &operator=(const WeekFile &) = delete;

    const QString &fileName() const { return m_fileName; }
    WeekModel &model() { return m_model; }
    const WeekModel &model() const { return m_model; }
    const Week &week() const { return m_model.week(); }
    // The week as the file holds it, as far as this program knows.
    const Week &saved() const { return m_saved; }

    // Reads the file at `path` into the model (a change of kind Load). A file that is missing,
    // or that cannot be read, gives a new timetable. What the user is to be told of the file,
    // or empty.
    QString load(const QString &path);
    // True when the last load read all 112 items of the file.
    bool readWhole() const { return m_readWhole; }
    // True when the file was there at the load, or was written since.
    bool onDisk() const { return m_onDiskNow; }
    // After a load: the model shows `week` instead of what the file holds (a change of kind
    // Load), and the cells that differ from the file count as changes to save.
    void show(const Week &week);
    // The file was removed: nothing of it is on disk any more.
    void forget();

    // The questions to ask before the week replaces the file at `path`, in order: each must
    // be answered yes, or nothing is written.
    QStringList questionsBeforeSave(const QString &path) const;
    // The questions to ask before the file at `path` is removed (two weeks turned off): one
    // that another program changed since, or that could not be read, may hold a week of its
    // own.
    QStringList questionsBeforeRemoval(const QString &path) const;
    // The file is written in `other`'s encoding from now on, as the group's files must share one.
    void takeEncodingOf(const WeekFile &other) { m_encoding = other.m_encoding; }
    // Writes the week to `path`; after a success the file holds the week.
    Outcome save(const QString &path);

    // The number of cells that differ from the saved week, kept up to date from the changes
    // the model reports.
    int differingCells() const { return m_differing; }
    void follow(const CellChanges &changes);

private:
    QString m_fileName;
    WeekModel m_model;
    Week m_saved;
    int m_differing = 0;
    TextEncoding m_encoding = TextEncoding::Cp1251;
    FileFingerprint m_onDisk;     // the file as last loaded or saved: ask before replacing another
    bool m_replaceUnread = false; // the file exists but could not be read: ask before a save
    bool m_extraLines = false;    // lines after the 112th item: ask before a save cuts them
    bool m_readWhole = false;
    bool m_onDiskNow = false;
};
