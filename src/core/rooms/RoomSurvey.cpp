#include "rooms/RoomSurvey.h"

#include "folders/WorkFolder.h"
#include "rooms/GroupFolder.h"
#include "rooms/RoomCheck.h"

#include <QSet>

RoomSurvey::Result RoomSurvey::run(const QStringList &folders, const std::optional<RoomGroup> &open)
{
    Result result;
    QSet<QString> seen;
    if (open) {
        result.groups.append(*open);
        seen.insert(open->folder);
    }
    for (const QString &folder : folders) {
        const QString path = WorkFolder::canonical(folder);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        const GroupFolder::Read read = GroupFolder::read(path);
        switch (read.kind) {
        case GroupFolder::Kind::Group:
            result.groups.append(read.group);
            break;
        case GroupFolder::Kind::Unreadable:
            result.skipped.append(Skipped{read.folder, read.reason});
            break;
        case GroupFolder::Kind::NotGroup:
            result.passedOver.append(read.folder);
            break;
        }
    }
    result.clashes = RoomCheck::clashes(result.groups);
    return result;
}
