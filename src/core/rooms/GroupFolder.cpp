#include "rooms/GroupFolder.h"

#include "folders/WorkFolder.h"
#include "group/GroupTerm.h"
#include "group/TwoWeeks.h"
#include "settings/GroupSettings.h"
#include "shared/FileReason.h"
#include "shared/Result.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Beside file.txt, what tells a group's folder from any folder with a file of that name.
bool hasGroupFiles(const QDir &dir)
{
    for (const QString &name : {QStringLiteral("pr.txt"), QStringLiteral("tip.txt"),
                                QStringLiteral("aud.txt"), GroupSettings::fileName()}) {
        if (QFileInfo::exists(dir.filePath(name)))
            return true;
    }
    return false;
}

// The week in the file at `path`, read whole, or why not; `missing` tells a file that is not
// there at all from one that cannot be read or is short.
Result<Week> readWeek(const QString &path, const QString &what, bool *missing = nullptr)
{
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(path);
    if (missing)
        *missing = loaded.ok() && !loaded->found;
    if (!loaded.ok())
        return Result<Week>::failure(loaded.reason());
    const QString where = FileReason::path(path);
    if (!loaded->found)
        return Result<Week>::failure(QStringLiteral("%1 %2 не найден.").arg(what, where));
    if (loaded->itemsRead < TimetableLayout::cells) {
        return Result<Week>::failure(QStringLiteral("%1 %2 неполный: прочитано строк %3 из %4.")
                                         .arg(what, where)
                                         .arg(loaded->itemsRead)
                                         .arg(TimetableLayout::cells));
    }
    return loaded->week;
}

GroupFolder::Read unreadable(GroupFolder::Read read, const QString &reason)
{
    read.kind = GroupFolder::Kind::Unreadable;
    read.reason = reason;
    return read;
}

QString titleOf(const QString &folder)
{
    const QString name = QDir(folder).dirName();
    return name.isEmpty() ? folder : name;
}

// Read as the window reads it, so that the check and the week shown never disagree.
void withCalendar(RoomGroup &group, const GroupSettings &settings)
{
    const GroupTerm term = GroupTerm::read(settings);
    if (term.isSet())
        group.term = CalendarTerm(term.first(), term.last());
    group.firstWeek = term.firstWeek();
}

void sortByName(QStringList &folders)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(folders.begin(), folders.end(), [&](const QString &a, const QString &b) {
        const int byName = collator.compare(titleOf(a), titleOf(b));
        return byName != 0 ? byName < 0 : a < b;
    });
}

} // namespace

bool GroupFolder::looksLikeGroup(const QString &folder)
{
    const QDir dir(folder);
    return QFileInfo::exists(dir.filePath(TimetableFile::fileName())) && hasGroupFiles(dir);
}

GroupFolder::Read GroupFolder::read(const QString &folder)
{
    Read read;
    read.folder = WorkFolder::canonical(folder);
    const QDir dir(read.folder);
    // The cheap test first: most folders beside a group are no groups.
    if (!looksLikeGroup(read.folder))
        return read;
    bool gone = false;
    const Result<Week> first =
        readWeek(dir.filePath(TimetableFile::fileName()), QStringLiteral("Файл расписания"), &gone);
    if (gone)
        return read; // gone since the test
    read.group.title = titleOf(read.folder);
    read.group.folder = read.folder;
    if (!first.ok())
        return unreadable(read, first.reason());

    QList<Week> weeks{first.value()};
    const GroupSettings settings = GroupSettings::load(read.folder);
    const QString secondPath = dir.filePath(TwoWeeks::secondFileName());
    if (TwoWeeks::isOn(settings, read.folder)) {
        bool none = false;
        const Result<Week> second =
            readWeek(secondPath, QStringLiteral("Файл второй недели"), &none);
        // Two weeks asked for and no file2.txt yet: the editor starts the знаменатель as a
        // copy of the числитель, and so every lesson is weekly.
        if (none)
            weeks.append(first.value());
        else if (!second.ok())
            return unreadable(read, second.reason());
        else
            weeks.append(second.value());
    }
    read.kind = Kind::Group;
    read.group.weeks = weeks;
    withCalendar(read.group, settings);
    return read;
}

RoomGroup GroupFolder::shown(const QString &folder, const QList<Week> &weeks,
                             const GroupSettings &settings)
{
    RoomGroup group;
    group.folder = WorkFolder::canonical(folder);
    group.title = titleOf(group.folder);
    group.open = true;
    group.weeks = weeks;
    // A window that shows one week of a group with two: the other as saved.
    if (weeks.size() == 1) {
        const QString secondPath = QDir(group.folder).filePath(TwoWeeks::secondFileName());
        if (TwoWeeks::isOn(settings, group.folder)) {
            const Result<Week> second = readWeek(secondPath, QString());
            group.weeks.append(second.ok() ? second.value() : weeks.first());
        }
    }
    withCalendar(group, settings);
    return group;
}

QStringList GroupFolder::beside(const QString &folder)
{
    const QString self = WorkFolder::canonical(folder);
    QStringList found{self};
    QSet<QString> seen{self};
    const QDir parent = QFileInfo(self).dir();
    const QFileInfoList entries = parent.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString path = WorkFolder::canonical(entry.filePath());
        if (!seen.contains(path)) {
            seen.insert(path);
            found.append(path);
        }
    }
    sortByName(found);
    return found;
}

QStringList GroupFolder::candidates(const QString &folder, const QStringList &more)
{
    QStringList found = beside(folder);
    QSet<QString> seen(found.cbegin(), found.cend());
    for (const QString &each : more) {
        if (!QFileInfo(each).isDir())
            continue;
        const QString path = WorkFolder::canonical(each);
        if (!seen.contains(path)) {
            seen.insert(path);
            found.append(path);
        }
    }
    return found;
}
