#pragma once

#include <QString>
#include <QStringList>

// The files of a group's folder that hold the group itself: its timetable (and the second
// week's), its three lists and its settings. Nothing the program exports may take their place.
class GroupFiles {
public:
    // file.txt, file2.txt, pr.txt, tip.txt, aud.txt, zorvel.ini.
    static const QStringList &names();

    // The group file of `folder` that a write to `path` would replace, links followed all the
    // way (a link to file.txt, or to a file.txt not there yet); empty when none.
    static QString replacedBy(const QString &folder, const QString &path);
};
