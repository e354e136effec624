#pragma once

#include <QString>

// Pieces of the Russian reasons given when a file cannot be read or written.
class FileReason {
public:
    // "«/home/u/Зорвел/file.txt»": the absolute path, as messages name a file or folder.
    static QString path(const QString &path);

    // Our own words, with the system's after them in brackets where it has any.
    static QString withDetail(const QString &why, const QString &detail);

    // As withDetail, except that a system reason we know is said in our own words instead:
    // a full disk becomes "на диске нет места".
    static QString systemReason(const QString &why, const QString &detail);
};
