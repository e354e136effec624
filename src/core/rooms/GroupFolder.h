#pragma once

#include "rooms/RoomGroup.h"
#include "shared/Outcome.h"
#include "timetable/Week.h"

#include <QList>
#include <QString>
#include <QStringList>

class GroupSettings;

// Another group's folder read for the room check, as it is saved. Nothing there is written,
// locked or made: a folder only looked at stays exactly as it was.
//
// A group's folder holds a file.txt of 112 items (by the item rules or as 112 lines) and at
// least one of pr.txt, tip.txt, aud.txt and zorvel.ini. A folder without them is none, and is
// passed over without a word.
class GroupFolder {
public:
    enum class Kind {
        Group,      // read whole: `group` holds it
        NotGroup,   // no group's folder
        Unreadable, // a group's folder whose timetable could not be read: `reason` says why
    };

    struct Read {
        Kind kind = Kind::NotGroup;
        QString folder; // canonical
        RoomGroup group;
        QString reason; // for Unreadable: a whole sentence naming the file and why

        // Failure with the reason for an unreadable group; success otherwise.
        Outcome outcome() const
        {
            return kind == Kind::Unreadable ? Outcome::failure(reason) : Outcome::success();
        }
    };

    // The group in `folder`: its title is the folder's name; its second week (file2.txt) and
    // its term come from its settings, read as the window reads them (TwoWeeks, GroupTerm). A
    // settings file that is missing or cannot be read gives one week, unless file2.txt is there,
    // and no term.
    static Read read(const QString &folder);
    // Without reading it: a file.txt there, and one of the lists or the settings file. A group
    // that then cannot be read is still a group, told with its reason.
    static bool looksLikeGroup(const QString &folder);
    // The group open in the window, as it shows it (its unsaved edits included): `weeks` are
    // the weeks it holds; with one of a group whose settings say two, the other is read as
    // saved.
    static RoomGroup shown(const QString &folder, const QList<Week> &weeks,
                           const GroupSettings &settings);

    // The folders that may hold groups beside `folder`: its parent's subfolders, itself among
    // them, hidden ones left out; canonical, sorted by name as a person sorts (numbers by
    // their value).
    static QStringList beside(const QString &folder);
    // Those, then each of `more` (the recent folders) that is a folder and not among them yet.
    static QStringList candidates(const QString &folder, const QStringList &more);
};
