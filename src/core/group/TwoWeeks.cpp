#include "group/TwoWeeks.h"

#include "settings/GroupSettings.h"
#include "shared/FileReason.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

#include <QDir>
#include <QFileInfo>

bool TwoWeeks::isOn(const GroupSettings &settings, const QString &folder, bool *byFileOnly)
{
    const QString value = settings.value(section(), key()).trimmed().toLower();
    const bool byFile = value != QLatin1String("true") && value != QLatin1String("false") &&
                        QFileInfo::exists(QDir(folder).filePath(secondFileName()));
    if (byFileOnly)
        *byFileOnly = byFile;
    return value == QLatin1String("true") || byFile;
}

bool TwoWeeks::takeFixedCells(Week &second, const Week &first)
{
    bool differs = false;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (!TimetableLayout::isFixed(col, row))
                continue;
            const QString &text = first.text(col, row);
            differs = differs || second.text(col, row) != text;
            second.setText(col, row, text);
        }
    }
    return differs;
}

Result<Week> TwoWeeks::readSecond(const QString &folder, const Week &first)
{
    const QString path = QDir(folder).filePath(secondFileName());
    const Result<TimetableFile::Loaded> loaded = TimetableFile::load(path);
    if (!loaded.ok())
        return Outcome::failure(loaded.reason());
    if (!loaded->found)
        return Outcome::failure(
            QStringLiteral("Файл второй недели %1 не найден.").arg(FileReason::path(path)));
    if (loaded->itemsRead < TimetableLayout::cells)
        return Outcome::failure(loaded->report().section(QLatin1Char('\n'), 0, 0));
    Week second = loaded->week;
    takeFixedCells(second, first);
    return second;
}
