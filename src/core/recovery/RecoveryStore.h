#pragma once

#include "recovery/RecoveryCopy.h"
#include "shared/AtomicFileWriter.h"
#include "shared/Outcome.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class QLockFile;
class Week;

// The recovery copies of one working folder, kept outside it. Each running copy of the program
// has its own file, named from the folder and an id of that running copy and held with a lock
// file while it runs, so two copies on one folder never touch each other's. A file whose owner
// is gone is an orphan: the edits of a window that was closed or of a program that crashed.
class RecoveryStore {
public:
    // Copies of `folder` (the working folder), kept in `root`.
    explicit RecoveryStore(const QString &folder, const QString &root = standardRoot());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // "recovery" in the program's own data folder of this user.
    static QString standardRoot();

    const QString &folder() const { return m_folder; }
    // This running copy's file.
    QString path() const;

    // Replaces this running copy's file with `week`.
    Outcome write(const Week &week);
    // Removes this running copy's file; nothing to remove is no failure.
    Outcome remove();

    // The orphans of this folder, newest first. Listing claims them: no other running copy
    // lists them until they are taken over, discarded or moved aside, or this store ends.
    QStringList orphans();

    struct Opened {
        std::optional<RecoveryCopy> copy; // nothing: it could not be read
        QString reason;                   // why it could not be read
        QString movedTo;                  // where the unreadable file was moved aside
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
    Outcome holdLock();

    QString m_folder;
    QString m_root;
    QString m_prefix; // the folder's part of every file name
    QString m_name;   // this running copy's file name, without the extension
    std::unique_ptr<QLockFile> m_lock;
    std::map<QString, std::unique_ptr<QLockFile>> m_claims;
    AtomicFileWriter m_writer;
};
