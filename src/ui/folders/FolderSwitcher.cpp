#include "folders/FolderSwitcher.h"

#include "folders/WorkFolder.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"

#include <QDir>

FolderSwitcher::FolderSwitcher(Window window, const RecentFolders &recent, QObject *parent)
    : QObject(parent)
    , m_window(std::move(window))
    , m_recent(recent)
{
}

QString FolderSwitcher::chooserTitle()
{
    return QStringLiteral("Открыть папку");
}

void FolderSwitcher::chooseFolder()
{
    const QString folder = Boxes::chooseFolder(chooserTitle(), QDir::currentPath());
    if (!folder.isEmpty())
        open(folder);
}

void FolderSwitcher::openRecent(const QString &folder)
{
    if (m_recent.dropIfVanished(folder)) {
        Boxes::error(QStringLiteral("Папка %1 не найдена и убрана из списка недавних папок.")
                         .arg(FileReason::path(folder)));
        return;
    }
    open(folder);
}

bool FolderSwitcher::open(const QString &folder)
{
    const Outcome found = WorkFolder::check(folder);
    if (!found.ok()) {
        Boxes::error(found.reason());
        return false;
    }
    if (!leaveCurrent())
        return false;
    return enter(folder);
}

bool FolderSwitcher::openNew(const QString &folder, const std::function<Outcome()> &make)
{
    if (!leaveCurrent())
        return false;
    const Outcome made = make();
    if (!made.ok()) {
        Boxes::error(made.reason());
        return false;
    }
    return enter(folder);
}

bool FolderSwitcher::enter(const QString &folder)
{
    const QString left = QDir::currentPath();
    const Outcome entered = WorkFolder::enter(folder);
    if (!entered.ok()) {
        Boxes::error(entered.reason());
        return false;
    }
    m_window.load();
    // The folder left is remembered too, so that the way back is in the list.
    m_recent.add(left);
    m_recent.add(QDir::currentPath());
    emit folderChanged(QDir::currentPath());
    return true;
}

bool FolderSwitcher::leaveCurrent()
{
    if (!m_window.unsaved())
        return true;
    switch (Boxes::askSaveDiscardCancel(QStringLiteral("Сохранить изменения в расписании папки %1?")
                                            .arg(FileReason::path(QDir::currentPath())))) {
    case Boxes::Yes:
        return m_window.save();
    case Boxes::No:
        if (m_window.discard)
            m_window.discard();
        return true;
    default:
        return false;
    }
}
