#pragma once

#include <QString>

// Pieces of the Russian reasons given when a file cannot be read or written.
class FileReason {
public:
    // "«/home/u/Зорвел/file.txt»": the path as messages name a file or folder. The program
    // names every file by its absolute path, so a message names it as it was meant.
    static QString path(const QString &path);

    // Our own words, with the system's after them in brackets where it has any.
    static QString withDetail(const QString &why, const QString &detail);

    // "файл нельзя изменить — диск, на котором он лежит, открыт только для чтения".
    static QString readOnlyDisk();

    // As withDetail, except that a system error we know (`code`, as SystemError::last() took it
    // where the call failed) is said in our own words instead: a full disk becomes "на диске нет
    // места", a disk mounted read-only says that the file cannot be changed, and a refusal is
    // said in Russian after our words. `detail` is the system's own words for any other error.
    static QString systemReason(const QString &why, int code, const QString &detail);
};
