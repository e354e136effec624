#include "folders/NewGroupFolder.h"

#include "settings/GroupSettings.h"
#include "shared/AtomicFileWriter.h"
#include "shared/FileReason.h"
#include "shared/SystemError.h"
#include "timetable/TimetableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The subject, lesson type and room lists, copied byte for byte.
const char *const listFiles[] = {"pr.txt", "tip.txt", "aud.txt"};

// Characters no folder name may hold on the systems the group's files go to.
const QString forbidden = QStringLiteral("<>:\"/\\|?*");

QString parentOf(const QString &from)
{
    return QFileInfo(QDir::cleanPath(QFileInfo(from).absoluteFilePath())).absolutePath();
}

// The timetable with its headings, labels and times, every slot empty.
Week framework(const Week &week)
{
    Week empty;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (TimetableLayout::isFixed(col, row))
                empty.setText(col, row, week.text(col, row));
        }
    }
    return empty;
}

// Writes the new group's files into `to`; the names written go to `written`, so that a failure
// can take them away again.
Outcome fill(const QString &from, const QString &to, QStringList &written)
{
    AtomicFileWriter writer;
    for (const char *name : listFiles) {
        const QString source = QDir(from).filePath(QLatin1String(name));
        if (!QFileInfo::exists(source))
            continue;
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly)) {
            return Outcome::failure(QStringLiteral("Не удалось прочитать файл %1 (%2).")
                                        .arg(FileReason::path(source), file.errorString()));
        }
        const QString target = QDir(to).filePath(QLatin1String(name));
        written.append(target);
        const Outcome copied = writer.replace(target, file.readAll());
        if (!copied.ok())
            return copied;
    }

    const QString timetable = QDir(from).filePath(TimetableFile::fileName());
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(timetable);
    if (!loaded.ok())
        return loaded.outcome();
    const QString target = QDir(to).filePath(TimetableFile::fileName());
    written.append(target);
    const Outcome saved =
        TimetableFile::save(writer, target, framework(loaded->week), loaded->encoding);
    if (!saved.ok())
        return saved;

    GroupSettings settings = GroupSettings::load(to);
    settings.proposedGroupId(to);
    written.append(settings.path());
    return settings.keepGroupId();
}

} // namespace

QString NewGroupFolder::pathFor(const QString &from, const QString &name)
{
    return QDir(parentOf(from)).filePath(name.trimmed());
}

Outcome NewGroupFolder::check(const QString &from, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Outcome::failure(QStringLiteral("Введите имя папки новой группы."));
    const bool control =
        std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.unicode() < 0x20; });
    const bool odd = std::any_of(trimmed.cbegin(), trimmed.cend(),
                                 [](QChar c) { return forbidden.contains(c); });
    if (control || odd || trimmed == QLatin1String(".") || trimmed == QLatin1String("..")) {
        return Outcome::failure(
            QStringLiteral("«%1» не годится в имя папки: в нём не должно быть знаков %2 и "
                           "переводов строки, и это не может быть «.» или «..».")
                .arg(trimmed, QStringLiteral("< > : \" / \\ | ? *")));
    }
    const QString path = pathFor(from, trimmed);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        return Outcome::failure(QStringLiteral("%1 уже есть. Выберите другое имя новой группы.")
                                    .arg(FileReason::path(path)));
    }
    return Outcome::success();
}

Outcome NewGroupFolder::create(const QString &from, const QString &name)
{
    const Outcome allowed = check(from, name);
    if (!allowed.ok())
        return allowed;
    const QString to = pathFor(from, name);
    SystemError::clear();
    if (!QDir().mkdir(to)) {
        const int code = SystemError::last();
        return Outcome::failure(
            QStringLiteral("Не удалось создать папку %1: %2.")
                .arg(FileReason::path(to),
                     FileReason::systemReason(QStringLiteral("ошибка записи на диск"), code,
                                              qt_error_string(code))));
    }
    QStringList written;
    const Outcome filled = fill(QDir::cleanPath(QFileInfo(from).absoluteFilePath()), to, written);
    if (!filled.ok()) {
        // The folder was made a moment ago and holds only what was written into it.
        bool removed = true;
        for (const QString &file : std::as_const(written))
            removed = (!QFileInfo::exists(file) || QFile::remove(file)) && removed;
        if (!removed || !QDir().rmdir(to))
            return Outcome::failure(
                filled.reason() +
                QStringLiteral(" Папка %1 осталась на диске.").arg(FileReason::path(to)));
    }
    return filled;
}
