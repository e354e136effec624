#include "timetable/SaveCommand.h"

#include "group/GroupTimetable.h"
#include "shared/Boxes.h"

namespace {

const QString unchanged = QStringLiteral("\nРасписание на диске не изменено.");

} // namespace

SaveCommand::SaveCommand(GroupTimetable *group)
    : m_group(group)
{
}

bool SaveCommand::run()
{
    const Result<QStringList> questions = m_group->questionsBeforeSave();
    if (!questions.ok()) {
        Boxes::error(questions.reason() + unchanged);
        return false;
    }
    for (const QString &question : questions.value()) {
        if (!Boxes::ask(question))
            return false;
    }
    const Outcome written = m_group->save();
    if (!written.ok()) {
        Boxes::error(written.reason() + unchanged);
        return false;
    }
    Boxes::saved();
    const Outcome kept = m_group->keepSettings();
    if (!kept.ok())
        Boxes::error(kept.reason());
    return true;
}
