#pragma once

#include "settings/IniText.h"
#include "shared/Outcome.h"

#include <QList>
#include <QSet>
#include <QString>

// What belongs to one group and not to the user: its settings in `zorvel.ini` in the group's
// folder, a UTF-8 text of sections (see IniText) that any of the group's features may keep keys
// in. Reading a group never writes anything; the file is written only when a value first needs
// keeping, and then holds the sections this program set merged over what the file holds at that
// moment, so a second program's keys in other sections stay.
class GroupSettings {
public:
    static QString fileName() { return QStringLiteral("zorvel.ini"); }

    // [group] id: tells the group's calendar apart from every other group's.
    static QString groupSection() { return QStringLiteral("group"); }
    static QString idKey() { return QStringLiteral("id"); }

    // No folder: the defaults, and nothing is ever written.
    GroupSettings() = default;

    // The settings of the group in `folder`. A missing file gives the defaults; one that cannot
    // be read, or only in part, gives what could be read and a note(). Never fails.
    static GroupSettings load(const QString &folder);

    const QString &folder() const { return m_folder; }
    QString path() const;
    // What the user is to be told of the file as it was read; empty when all was well.
    const QString &note() const { return m_note; }

    QString value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    // A whole section, its entries in order; setting it empty removes it.
    QList<IniText::Entry> section(const QString &name) const;
    void setSection(const QString &name, const QList<IniText::Entry> &entries);

    // The group's id; empty until keepGroupId().
    QString groupId() const { return value(groupSection(), idKey()); }
    // The group's id, or the one it is to get, made once: the one another program has written
    // by now, or a fresh random one, or `fallback` where the folder cannot be written, so that
    // what stands for the group there stays the same from run to run.
    QString proposedGroupId(const QString &fallback);
    // Once something carries the proposed id (a calendar was written): it becomes the group's,
    // and is kept as keep() keeps.
    Outcome keepGroupId();

    // Writes what was set since the load, when it differs from what the file holds. Where the
    // file cannot be written, the failure's reason says that the values live only while the
    // folder is open; it is told once, and after it nothing more is tried for this folder.
    Outcome keep();

private:
    explicit GroupSettings(const QString &folder);
    qsizetype indexOf(const QString &name) const;

    QString m_folder;
    QList<IniText::Section> m_sections;
    QSet<QString> m_changed; // sections set since the load or the last keep()
    QString m_note;
    QString m_proposedId;
    bool m_runOnly = false;
};
