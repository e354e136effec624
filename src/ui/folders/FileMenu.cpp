#include "folders/FileMenu.h"

#include "shared/StandardKeys.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>

FileMenu::FileMenu(QMenuBar *bar, QAction *after, const RecentFolders &recent, QObject *parent)
    : QObject(parent)
    , m_recent(recent)
{
    mnufile = new QMenu(QStringLiteral("&Файл"), bar);
    const QList<QAction *> menus = bar->actions();
    const qsizetype next = menus.indexOf(after) + 1;
    if (after && next < menus.size())
        bar->insertMenu(menus.at(next), mnufile);
    else
        bar->addMenu(mnufile);
    mnufile->setObjectName(QStringLiteral("mnufile"));
    // Separators with nothing after them yet stay hidden.
    mnufile->setSeparatorsCollapsible(true);

    mnunewgroup = mnufile->addAction(QStringLiteral("Новая группа…"));
    mnunewgroup->setObjectName(QStringLiteral("mnunewgroup"));
    mnunewgroup->setShortcut(QKeySequence::New);
    connect(mnunewgroup, &QAction::triggered, this, &FileMenu::newGroupRequested);

    mnuopenfolder = mnufile->addAction(QStringLiteral("Открыть папку…"));
    mnuopenfolder->setObjectName(QStringLiteral("mnuopenfolder"));
    mnuopenfolder->setShortcuts(
        StandardKeys::of(QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)}));
    connect(mnuopenfolder, &QAction::triggered, this, &FileMenu::openFolderRequested);

    mnurecent = mnufile->addMenu(QStringLiteral("Недавние папки"));
    mnurecent->setObjectName(QStringLiteral("mnurecent"));
    mnurecent->menuAction()->setObjectName(QStringLiteral("mnurecentitem"));
    mnurecent->setToolTipsVisible(true);

    mnufilepus1 = mnufile->addSeparator();
    mnufilepus1->setObjectName(QStringLiteral("mnufilepus1"));
    mnufilepus2 = mnufile->addSeparator();
    mnufilepus2->setObjectName(QStringLiteral("mnufilepus2"));

    // The list is read each time the menu opens, so it is never stale and costs nothing
    // at start-up.
    connect(mnufile, &QMenu::aboutToShow, this, [this] { fillRecent(); });
}

void FileMenu::addPrintActions(const QList<QAction *> &actions)
{
    mnufile->insertActions(mnufilepus2, actions);
}

void FileMenu::addExportActions(const QList<QAction *> &actions)
{
    mnufile->addActions(actions);
}

void FileMenu::fillRecent()
{
    mnurecent->clear();
    const QStringList folders = m_recent.folders();
    // A long path keeps its start and its end, the folder's own name; the tooltip has it whole.
    const QFontMetrics metrics(mnurecent->font());
    const int width = metrics.averageCharWidth() * captionChars;
    for (const QString &folder : folders) {
        const QString path = QDir::toNativeSeparators(folder);
        QString caption = metrics.elidedText(path, Qt::ElideMiddle, width);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = mnurecent->addAction(caption);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this,
                [this, folder] { emit recentFolderChosen(folder); });
    }
    mnurecent->menuAction()->setEnabled(!folders.isEmpty());
}
