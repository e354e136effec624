#include "folders/FolderSwitcher.h"

#include "folders/WorkFolder.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>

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
    const QString folder = Boxes::chooseFolder(chooserTitle(), m_window.folder());
    if (!folder.isEmpty())
        open(folder);
}

void FolderSwitcher::openRecent(const QString &folder)
{
    const bool somethingThere = QFileInfo::exists(folder);
    if (m_recent.dropIfVanished(folder)) {
        Boxes::error(
            (somethingThere
                 ? QStringLiteral("Путь %1 не является папкой и убран из списка недавних "
                                  "папок.")
                 : QStringLiteral("Папка %1 не найдена и убрана из списка недавних папок."))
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
    const Leaving leaving = leaveCurrent();
    if (leaving == Leaving::Stay)
        return false;
    return enter(folder, leaving);
}

bool FolderSwitcher::openNew(const QString &folder, const std::function<Outcome()> &make)
{
    const Leaving leaving = leaveCurrent();
    if (leaving == Leaving::Stay)
        return false;
    const Outcome made = make();
    if (!made.ok()) {
        Boxes::error(made.reason());
        return false;
    }
    return enter(folder, leaving);
}

bool FolderSwitcher::enter(const QString &folder, Leaving leaving)
{
    const QString left = m_window.folder();
    // The folder may have gone while the question was open (a stick pulled out): the changes
    // given up are given up only once the new folder is known to be there.
    const Outcome found = WorkFolder::check(folder);
    if (!found.ok()) {
        Boxes::error(found.reason());
        return false;
    }
    if (leaving == Leaving::GiveUp && m_window.discard)
        m_window.discard();
    const Outcome loaded = m_window.load(folder);
    if (!loaded.ok()) {
        Boxes::error(loaded.reason());
        return false;
    }
    // The folder left is remembered too, so that the way back is in the list.
    m_recent.add(left);
    m_recent.add(m_window.folder());
    emit folderChanged(m_window.folder());
    return true;
}

FolderSwitcher::Leaving FolderSwitcher::leaveCurrent()
{
    // The recovery copy is on disk before anything else happens to this folder.
    if (m_window.keep)
        m_window.keep();
    if (!m_window.unsaved())
        return Leaving::Go;
    switch (Boxes::askSaveDiscardCancel(QStringLiteral("Сохранить изменения в расписании папки %1?")
                                            .arg(FileReason::path(m_window.folder())))) {
    case Boxes::Yes:
        return m_window.save() ? Leaving::Go : Leaving::Stay;
    case Boxes::No:
        return Leaving::GiveUp;
    default:
        return Leaving::Stay;
    }
}
