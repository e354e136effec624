#pragma once

#include <QString>
#include <QStringList>

// Which groups the room check compares, kept in the user's settings file beside the recent
// folders: the folders added by hand, and those whose box the user cleared. A group found for
// the first time is checked. The file is the user's: a value that makes no sense is left out.
class RoomCheckChoice {
public:
    // The user's settings file (RecentFolders's).
    RoomCheckChoice();
    explicit RoomCheckChoice(const QString &settingsFile);

    // Folders added with "Добавить папку…", canonical, in the order added.
    QStringList added() const;
    void add(const QString &folder);

    bool isChecked(const QString &folder) const;
    void setChecked(const QString &folder, bool checked);

private:
    QStringList list(const QString &key) const;
    void store(const QString &key, const QStringList &folders) const;

    QString m_file;
};
