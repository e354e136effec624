#pragma once

#include "entry/ChoiceEntries.h"
#include "shared/FileFingerprint.h"
#include "shared/Outcome.h"
#include "shared/TextEncoding.h"

#include <QString>
#include <QStringList>

// One of the entry dialog's three choice lists with its item file in its group's folder
// (pr.txt, tip.txt, aud.txt): the entries as last read, and the changes a user makes to them,
// each written at once, whole and atomically, in the file's own encoding and line ends.
//
// Another copy of the program may change the file meanwhile: a change first reads the file
// again if it is not as this list last saw it, and is made to the entries as they are now.
// A file that exists but could not be read is never written: its entries would be lost.
class ChoiceList {
public:
    enum class Kind { Subjects, Types, Rooms };

    // The list of its kind in the group folder `folder`, an absolute path.
    ChoiceList(Kind kind, const QString &folder);

    Kind kind() const { return m_kind; }
    QString fileName() const;    // "pr.txt"
    QString path() const;        // the file in the group's folder
    QString listName() const;    // "список предметов", for messages
    QString placeholder() const; // the row of hyphens the dialog's field starts with
    static QString placeholder(Kind kind);

    // Reads the file; a missing file is an empty list, created by the first change. A failure
    // names the file and why; the list then refuses every change until it is read again. A
    // change made after the folder was renamed, moved or deleted says so and writes nothing.
    Outcome read();
    bool isReadable() const { return m_readable; }

    // As read: every item of the file, empty ones included, in file order; and those a change
    // added since.
    qsizetype size() const { return m_entries.size(); }
    QString entry(qsizetype index) const { return m_entries.at(index); }
    QStringList entries() const { return m_entries.toList(); }

    // True when the last change found the file changed by another program and read it anew.
    bool rereadByLastChange() const { return m_reread; }

    // Each refuses, with a reason in the list's own words and nothing written, an empty text,
    // a text of hyphens only and a text the list already holds (blanks around it aside; case
    // counts: "физика" and "Физика" are two entries).
    Outcome append(const QString &text);
    Outcome rename(int index, const QString &text);
    Outcome remove(int index);
    // In alphabetical order, as Russian sorts.
    Outcome sort();

    // Why `text` cannot join the list beside its other entries (`except`: the one it replaces),
    // or empty when it can.
    QString refusal(const QString &text, int except = -1) const;

private:
    Outcome ensureCurrent();
    int locate(int index, const QString &entry) const;
    Outcome write(const QStringList &entries);
    QString unwritable() const;
    QString gone(const QString &entry) const;

    Kind m_kind;
    QString m_folder;
    ChoiceEntries m_entries;
    TextEncoding m_encoding = TextEncoding::Cp1251;
    FileFingerprint m_fingerprint;
    bool m_readable = true;
    bool m_reread = false;
};
