#pragma once

#include <QString>
#include <QStringList>

// The folders the user worked in lately, newest first, kept in the user's settings file beside
// the room check's choice of groups. A settings file that cannot be read or written is no
// error, since nothing of the user's timetable depends on it; the list is then empty or not
// remembered.
class RecentFolders {
public:
    static constexpr int capacity = 5;

    // The settings file in the user's configuration folder.
    RecentFolders();
    // Another settings file.
    explicit RecentFolders(const QString &settingsFile);

    QString settingsFile() const { return m_file; }

    // Full paths, newest first, at most `capacity`.
    QStringList folders() const;

    // Puts `folder` first, by its canonical path, once only; the oldest beyond five go.
    void add(const QString &folder);
    void remove(const QString &folder);

    // A folder chosen from the list that is no folder any more is dropped: true then.
    bool dropIfVanished(const QString &folder);

private:
    void store(const QStringList &folders) const;

    QString m_file;
};
