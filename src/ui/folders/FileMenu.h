#pragma once

#include "folders/RecentFolders.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The "&Файл" menu: a new group, opening a folder and the recent folders, then printing, then
// saving and exporting the week. Each of those commands adds its items at the place kept for it, so
// the menu keeps one order whichever commands there are.
class FileMenu : public QObject {
    Q_OBJECT

public:
    // A recent folder's caption is at most about this many characters wide, shortened in the
    // middle.
    static constexpr int captionChars = 60;

    // Puts the menu into `bar` right after the menu of `after` (or at the end without it),
    // whatever menus come later; the recent folders are read from `recent`.
    FileMenu(QMenuBar *bar, QAction *after, const RecentFolders &recent, QObject *parent = nullptr);

    QMenu *menu() const { return mnufile; }
    QAction *newGroupAction() const { return mnunewgroup; }
    QAction *openFolderAction() const { return mnuopenfolder; }
    QMenu *recentMenu() const { return mnurecent; }

    // "Печать…" and "Предварительный просмотр…": after the folders, between the separators.
    void addPrintActions(const QList<QAction *> &actions);
    // "Сохранить как PDF…", "Сохранить как изображение…" and the exports: after the last
    // separator, in the order added.
    void addExportActions(const QList<QAction *> &actions);

signals:
    void newGroupRequested();
    void openFolderRequested();
    void recentFolderChosen(const QString &folder);

private:
    void fillRecent();

    RecentFolders m_recent;
    QMenu *mnufile = nullptr;
    QAction *mnunewgroup = nullptr;
    QAction *mnuopenfolder = nullptr;
    QMenu *mnurecent = nullptr;
    QAction *mnufilepus1 = nullptr; // before the print items
    QAction *mnufilepus2 = nullptr; // before the export items
};
