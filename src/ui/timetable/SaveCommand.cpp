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
    bool wroteSome = false;
    const Outcome written = m_group->save(&wroteSome);
    if (!written.ok()) {
        // A file written before the failure is whole: the box names it, and the settings say
        // what it is.
        Boxes::error(wroteSome ? written.reason() : written.reason() + unchanged);
        if (wroteSome) {
            const Outcome kept = m_group->keepSettings();
            if (!kept.ok())
                Boxes::error(kept.reason());
        }
        return false;
    }
    Boxes::saved();
    const Outcome kept = m_group->keepSettings();
    if (!kept.ok())
        Boxes::error(kept.reason());
    return true;
}
