#pragma once

#include "colours/SubjectColours.h"
#include "settings/GroupSettings.h"
#include "shared/FileFingerprint.h"
#include "shared/TextEncoding.h"
#include "timetable/TimetableFile.h"

class Week;

// The window's side of the open folder's files: what the load of file.txt found (its encoding,
// whether it could be read, its bytes' fingerprint), the questions a save asks before it
// replaces the file, and the group's settings with its subjects' colours.
class TimetableOnDisk {
public:
    // Reads file.txt and the settings of the current folder and remembers what the next save
    // needs to know.
    TimetableFile::Loaded load();

    // Asks what has to be asked (a file that could not be read, or that another program changed
    // since), then writes the week; a failure is told in a box. True when file.txt was written.
    bool save(const Week &week);
    // After a save: the subjects' colours are kept in the group's settings; a failure is told in
    // a box, once.
    void keepSettings();

    // What the load found wrong with the settings file, for the first message; empty if nothing.
    const QString &settingsNote() const { return m_settings.note(); }
    GroupSettings &settings() { return m_settings; }
    SubjectColours &colours() { return m_colours; }

private:
    TextEncoding m_encoding = TextEncoding::Cp1251;
    bool m_replaceUnread = false; // file.txt exists but could not be read: ask before a save
    FileFingerprint m_onDisk;     // file.txt as last loaded or saved: ask before replacing another
    GroupSettings m_settings;
    SubjectColours m_colours;  // follows the grid (GridColours), kept at a save
    bool m_extraLines = false; // lines after the 112th item: ask before a save cuts them
};
