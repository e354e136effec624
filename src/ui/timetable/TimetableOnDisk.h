#pragma once

#include "shared/FileFingerprint.h"
#include "shared/TextEncoding.h"
#include "timetable/TimetableFile.h"

class Week;

// The window's side of file.txt: what the load found (its encoding, whether it could be read,
// its bytes' fingerprint) and the questions a save asks before it replaces the file.
class TimetableOnDisk {
public:
    // Reads file.txt of the current folder and remembers what the next save needs to know.
    TimetableFile::Loaded load();

    // Asks what has to be asked (a file that could not be read, or that another program changed
    // since), then writes the week; a failure is told in a box. True when file.txt was written.
    bool save(const Week &week);

private:
    TextEncoding m_encoding = TextEncoding::Cp1251;
    bool m_replaceUnread = false; // file.txt exists but could not be read: ask before a save
    FileFingerprint m_onDisk;     // file.txt as last loaded or saved: ask before replacing another
    bool m_extraLines = false;    // lines after the 112th item: ask before a save cuts them
};
