#include "folders/NewGroupCommand.h"

#include "folders/FolderSwitcher.h"
#include "folders/NewGroupFolder.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"

#include <QFileInfo>

NewGroupCommand::NewGroupCommand(FolderSwitcher *switcher, FolderSource folder)
    : m_switcher(switcher)
    , m_folder(std::move(folder))
{
}

QString NewGroupCommand::title()
{
    return QStringLiteral("Новая группа");
}

QString NewGroupCommand::question(const QString &parent)
{
    return QStringLiteral("Новая папка появится в %1.\nВ неё перейдут списки и заголовки "
                          "расписания, без занятий.\nИмя папки новой группы:")
        .arg(FileReason::path(parent));
}

bool NewGroupCommand::run()
{
    const QString from = m_folder();
    const QString parent = QFileInfo(NewGroupFolder::pathFor(from, QStringLiteral("x"))).path();
    QString name;
    for (;;) {
        const std::optional<QString> typed = Boxes::prompt(question(parent), title(), name);
        if (!typed)
            return false;
        name = typed->trimmed();
        const Outcome allowed = NewGroupFolder::check(from, name);
        if (allowed.ok())
            break;
        Boxes::error(allowed.reason());
    }
    return m_switcher->openNew(NewGroupFolder::pathFor(from, name),
                               [from, name] { return NewGroupFolder::create(from, name); });
}
