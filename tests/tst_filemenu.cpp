// The "&Файл" menu: its order, with the items other commands add at their places, and the
// recent folders it lists.
#include "folders/FileMenu.h"
#include "folders/RecentFolders.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class FileMenuTest : public QObject {
    Q_OBJECT

private slots:
    void keepsOneOrderWhateverIsAddedWhen();
    void listsTheRecentFoldersByFullPath_data();
    void listsTheRecentFoldersByFullPath();
    void longPathShortenedInTheMiddle();
};

namespace {

// The menu as the user reads it: captions, "-" for a separator.
QStringList captions(const QWidget *menu)
{
    QStringList list;
    for (const QAction *action : menu->actions())
        list.append(action->isSeparator() ? u"-"_s : action->text());
    return list;
}

QList<QAction *> actionsCaptioned(QObject *owner, const QStringList &texts)
{
    QList<QAction *> list;
    for (const QString &text : texts)
        list.append(new QAction(text, owner));
    return list;
}

} // namespace

void FileMenuTest::keepsOneOrderWhateverIsAddedWhen()
{
    QTemporaryDir dir;
    QMainWindow window;
    // A menu added before the file menu is made, which belongs after it, leaves it in place.
    QMenu *main = window.menuBar()->addMenu(u"&Меню"_s);
    window.menuBar()->addMenu(u"&Правка"_s);
    FileMenu file(window.menuBar(), main->menuAction(),
                  RecentFolders(dir.filePath(u"zorvel.conf"_s)));
    QCOMPARE(captions(window.menuBar()), (QStringList{u"&Меню"_s, u"&Файл"_s, u"&Правка"_s}));
    QCOMPARE(file.openFolderAction()->shortcut(), QKeySequence(u"Ctrl+O"_s));
    QCOMPARE(file.newGroupAction()->shortcut(), QKeySequence(u"Ctrl+N"_s));

    // The exports may come before the print commands; each goes to its own place.
    file.addExportActions(
        actionsCaptioned(&window, {u"Сохранить как PDF…"_s, u"Сохранить как изображение…"_s}));
    file.addPrintActions(actionsCaptioned(&window, {u"Печать…"_s, u"Предварительный просмотр…"_s}));
    file.addExportActions(actionsCaptioned(&window, {u"Экспорт в календарь (.ics)…"_s,
                                                     u"Экспорт веб-страницы (.html)…"_s,
                                                     u"Экспорт таблицы (.csv)…"_s}));
    QCOMPARE(
        captions(file.menu()),
        (QStringList{u"Новая группа…"_s, u"Открыть папку…"_s, u"Недавние папки"_s, u"-"_s,
                     u"Печать…"_s, u"Предварительный просмотр…"_s, u"-"_s, u"Сохранить как PDF…"_s,
                     u"Сохранить как изображение…"_s, u"Экспорт в календарь (.ics)…"_s,
                     u"Экспорт веб-страницы (.html)…"_s, u"Экспорт таблицы (.csv)…"_s}));
}

void FileMenuTest::listsTheRecentFoldersByFullPath_data()
{
    QTest::addColumn<QStringList>("opened"); // folder names, oldest first
    QTest::addColumn<QStringList>("listed"); // names, as the submenu shows them
    QTest::addColumn<int>("chosen");         // the item chosen

    QTest::newRow("nothing yet") << QStringList() << QStringList() << -1;
    QTest::newRow("newest first, five at most")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}
        << QStringList{u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s} << 1;
    QTest::newRow("an ampersand is no access key")
        << QStringList{u"Иванов & Петров"_s} << QStringList{u"Иванов & Петров"_s} << 0;
}

void FileMenuTest::listsTheRecentFoldersByFullPath()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, listed);
    QFETCH(int, chosen);
    QTemporaryDir dir;
    const QString groups = QDir(dir.path()).canonicalPath() + u"/groups/"_s;
    RecentFolders recent(dir.filePath(u"zorvel.conf"_s));
    for (const QString &name : opened) {
        QVERIFY(QDir().mkpath(groups + name));
        recent.add(groups + name);
    }
    QMainWindow window;
    FileMenu file(window.menuBar(), nullptr, recent);
    QSignalSpy chose(&file, &FileMenu::recentFolderChosen);

    emit file.menu()->aboutToShow();
    QStringList expected;
    for (const QString &name : listed)
        expected.append(QDir::toNativeSeparators(groups + name));
    QStringList shown;
    for (const QAction *item : file.recentMenu()->actions())
        shown.append(item->iconText()); // the caption without its access-key marks
    QCOMPARE(shown, expected);
    QCOMPARE(file.recentMenu()->menuAction()->isEnabled(), !listed.isEmpty());

    if (chosen < 0)
        return;
    file.recentMenu()->actions().at(chosen)->trigger();
    QCOMPARE(chose.size(), 1);
    QCOMPARE(chose.first().first().toString(), groups + listed.at(chosen));
}

// A path of 100,000 characters would make the submenu wider than any screen: its middle goes,
// its start and its folder's name stay, and the tooltip shows it whole.
void FileMenuTest::longPathShortenedInTheMiddle()
{
    QTemporaryDir dir;
    const QString path = u"/начало/"_s + QString(100000, u'д') + u"/группа ИВТ-21"_s;
    QSettings(dir.filePath(u"zorvel.conf"_s), QSettings::IniFormat)
        .setValue(u"folders/recent"_s, QStringList{path});
    QMainWindow window;
    FileMenu file(window.menuBar(), nullptr, RecentFolders(dir.filePath(u"zorvel.conf"_s)));

    emit file.menu()->aboutToShow();
    QCOMPARE(file.recentMenu()->actions().size(), 1);
    const QAction *item = file.recentMenu()->actions().first();
    QVERIFY2(item->text().startsWith(u"/начало/"_s), qPrintable(item->text().left(80)));
    QVERIFY2(item->text().endsWith(u"/группа ИВТ-21"_s), qPrintable(item->text().right(80)));
    QVERIFY(item->text().contains(QChar(0x2026)));
    QCOMPARE(item->toolTip(), QDir::toNativeSeparators(path));
    QVERIFY(file.recentMenu()->toolTipsVisible());
    const int wide = file.recentMenu()->sizeHint().width();
    QVERIFY2(wide < 100 * file.recentMenu()->fontMetrics().averageCharWidth(),
             qPrintable(QString::number(wide)));
}

QTEST_MAIN(FileMenuTest)
#include "tst_filemenu.moc"
