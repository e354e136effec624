#include "app/CommandLineRooms.h"

#include "app/CommandLine.h"
#include "folders/WorkFolder.h"
#include "rooms/GroupFolder.h"
#include "rooms/RoomClashText.h"
#include "rooms/RoomSurvey.h"
#include "shared/FileReason.h"

CommandLineRooms::Result CommandLineRooms::run(const QStringList &folders,
                                               const QString &currentFolder)
{
    Result result;
    QStringList named;
    for (const QString &folder : folders) {
        const Outcome there = WorkFolder::check(folder);
        if (there.ok())
            named.append(folder);
        else
            result.messages.append(there.reason());
    }
    const QStringList checked = folders.isEmpty() ? GroupFolder::beside(currentFolder) : named;
    const RoomSurvey::Result survey = RoomSurvey::run(checked);
    for (const RoomSurvey::Skipped &skipped : survey.skipped)
        result.messages.append(skipped.reason);
    if (!folders.isEmpty()) {
        for (const QString &folder : survey.passedOver) {
            result.messages.append(
                QStringLiteral("В папке %1 нет расписания группы (file.txt и pr.txt, tip.txt, "
                               "aud.txt или zorvel.ini).")
                    .arg(FileReason::path(folder)));
        }
    } else if (survey.groups.isEmpty() && survey.skipped.isEmpty()) {
        result.messages.append(QStringLiteral("Ни в папке %1, ни рядом с ней нет папок групп.")
                                   .arg(FileReason::path(currentFolder)));
    }

    for (const RoomClash &clash : survey.clashes)
        result.lines.append(RoomClashText::line(clash));
    if (survey.clashes.isEmpty() && !survey.groups.isEmpty())
        result.lines.append(QStringLiteral("Аудитории свободны"));

    if (!survey.clashes.isEmpty())
        result.exitCode = CommandLine::Clash;
    else if (!result.messages.isEmpty())
        result.exitCode = CommandLine::Failure;
    else
        result.exitCode = CommandLine::Success;
    return result;
}
