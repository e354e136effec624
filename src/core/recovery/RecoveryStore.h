#pragma once

#include "recovery/RecoveryCopy.h"
#include "shared/Outcome.h"
#include "shared/Result.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class QFileInfo;
class QLockFile;
class Week;

// The recovery copies of one working folder, kept outside it. Each running copy of the program
// has its own file, named from the folder and an id of that running copy and held with a lock
// file while it runs, so two copies on one folder never touch each other's. A file whose owner
// is gone is an orphan: the edits of a window that was closed or of a program that crashed.
// A copy names its group's id too, so that the copies of a folder renamed or moved since are
// found by it.
//
// Only writeFile may run off the thread the store was made on.
class RecoveryStore {
public:
    // A lock of another computer, or one that names none, counts as left behind once it and
    // its copy are this old: this computer cannot ask whether its owner still runs.
    static constexpr qint64 foreignLockHours = 24;

    // Copies of `folder` (the working folder), kept in `root`.
    explicit RecoveryStore(const QString &folder, const QString &root = standardRoot());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // "zorvel/recovery" in this user's data folder ($XDG_DATA_HOME, or ~/.local/share when it
    // is unset or, against the rules for it, a relative path).
    static QString standardRoot();

    const QString &folder() const { return m_folder; }
    // The group's id, from its settings file; empty while it has none. The copies written from
    // now on carry it.
    const QString &groupId() const { return m_groupId; }
    void setGroupId(const QString &id) { m_groupId = id; }
    // This running copy's file.
    QString path() const;

    // A copy of `week`, made from `base`, written now on this computer.
    RecoveryCopy copyOf(const Week &base, const Week &week) const;
    // Takes this running copy's lock, once; what a copy written without it must say.
    Outcome claimOwnFile();
    // Replaces this running copy's file with `copy`. A copy written without the lock
    // (`claimed` failed) is removed again and the lock's failure returned. Any thread.
    Outcome writeFile(const RecoveryCopy &copy, const Outcome &claimed) const;
    // claimOwnFile and writeFile in one.
    Outcome write(const Week &base, const Week &week);
    // Removes this running copy's file; nothing to remove is no failure.
    Outcome remove();

    // The orphans of this folder, newest first. Listing claims them: no other running copy
    // lists them until they are taken over, discarded or moved aside, or this store ends.
    QStringList orphans();
    // Removes the lock files that nobody holds any longer and that guard no copy, left by
    // programs that were killed; the locks of other folders too.
    void removeStaleLocks();

    struct Opened {
        Result<RecoveryCopy> copy; // or why it could not be read
        QString movedTo;           // where the unreadable file was moved aside
        QString otherComputer;     // the computer it was written on, when not this one
    };
    // Reads an orphan. One that cannot be read is moved aside under a name ending in
    // ".damaged", never deleted, so the user can still look into it.
    Opened open(const QString &orphan);
    // Deletes an orphan.
    Outcome discard(const QString &orphan);
    // Makes an orphan this running copy's own file.
    Outcome takeOver(const QString &orphan);
    // Lets go of an orphan's claim, leaving the file as it is for a later start.
    void release(const QString &orphan);

private:
    QString lockPath(const QString &copyPath) const;
    // Whether a copy in the store's folder belongs to this working folder. The one place a
    // copy is matched to its folder: by the folder's part of its name, or, for a copy of a
    // folder that is gone (renamed or moved), by the group's id it carries.
    bool isOfThisFolder(const QFileInfo &copy) const;
    // Takes the lock at `path` if its owner is gone; see foreignLockHours.
    std::unique_ptr<QLockFile> claim(const QString &path, const QString &copyPath,
                                     QString *otherComputer) const;

    QString m_folder;
    QString m_groupId;
    QString m_root;
    QString m_host;   // this computer's name, as locks and copies give it
    QString m_prefix; // the folder's part of every file name
    QString m_name;   // this running copy's file name, without the extension
    std::unique_ptr<QLockFile> m_lock;
    std::map<QString, std::unique_ptr<QLockFile>> m_claims;
    std::map<QString, QString> m_otherComputers; // of claimed orphans, by their path
};
