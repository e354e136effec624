// Opening another folder in the running window: the question about unsaved changes and each
// answer, the new folder loaded as at start-up, the status line, and the recent folders.
#include "entry/frmpr.h"
#include "folders/FileMenu.h"
#include "folders/FolderSwitcher.h"
#include "folders/RecentFolders.h"
#include "group/GroupTimetable.h"
#include "support/BoxScript.h"
#include "support/GridHands.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class FolderSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void newFolderLoadsAsAtStart_data();
    void newFolderLoadsAsAtStart();
    void folderComesFromTheChooser_data();
    void folderComesFromTheChooser();
    void vanishedRecentFolderIsDropped();
    void recentEntryThatIsAFileIsDropped();
    void folderGoneWhileOpenIsNamed_data();
    void folderGoneWhileOpenIsNamed();

private:
    QString here() const { return QDir(m_here->path()).canonicalPath(); }
    QString there() const { return QDir(m_there.path()).canonicalPath(); }
    // The texts of the cell that tells the two folders apart.
    static QString cellOf(const Week &week) { return week.text(subject, slot); }
    static constexpr int subject = 2;
    static constexpr int slot = 1;

    QTemporaryDir m_config;
    std::unique_ptr<ScratchFolder> m_here; // the folder the window starts in
    QTemporaryDir m_there;                 // the folder opened
    QString m_started;                     // the process's current folder when the window starts
};

namespace {

const QString edited = u"Правка"_s;
const QString thereText = u"Группа Б"_s;

Week weekOf(const QString &folder)
{
    return TimetableFile::load(QDir(folder).filePath(TimetableFile::fileName()))->week;
}

int questions(const BoxScript &boxes)
{
    int count = 0;
    for (const Boxes::Call &call : boxes.calls())
        count += call.buttons == Boxes::YesNoCancel ? 1 : 0;
    return count;
}

} // namespace

void FolderSwitchTest::initTestCase()
{
    // The recent folders go into a settings file of this test's own.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void FolderSwitchTest::init()
{
    m_here = std::make_unique<ScratchFolder>();
    m_here->seedFromSample();
    m_started = QDir::currentPath();
    ScratchFolder::copySample(m_there.path());
    Week week = weekOf(m_there.path());
    week.setText(subject, slot, thereText);
    QVERIFY(TimetableFile::save(QDir(m_there.path()).filePath(TimetableFile::fileName()), week,
                                TextEncoding::Cp1251)
                .ok());
    QFile::remove(RecentFolders().settingsFile());
}

void FolderSwitchTest::cleanup()
{
    m_here.reset();
}

void FolderSwitchTest::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("trouble"); // "": none; "save fails"; "unreadable at start";
                                          // "changed on disk"
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("savedHere"); // file.txt here holds the edit afterwards

    const int yes = Boxes::Yes, no = Boxes::No, cancel = Boxes::Cancel;
    QTest::newRow("nothing changed: no question") << false << "" << QList<int>() << true << false;
    QTest::newRow("Да: saved, then opened") << true << "" << QList<int>{yes} << true << true;
    QTest::newRow("Нет: given up, then opened") << true << "" << QList<int>{no} << true << false;
    QTest::newRow("Отмена: stays") << true << "" << QList<int>{cancel} << false << false;
    QTest::newRow("Да, but the save fails: stays")
        << true << "save fails" << QList<int>{yes} << false << false;
    QTest::newRow("Да, but Нет to replacing an unreadable file: stays")
        << true << "unreadable at start" << QList<int>{yes, no} << false << false;
    QTest::newRow("Да, but Нет to replacing a file changed on disk: stays")
        << true << "changed on disk" << QList<int>{yes, no} << false << false;
}

void FolderSwitchTest::unsavedChangesAreAskedAbout()
{
    QFETCH(bool, edit);
    QFETCH(QString, trouble);
    QFETCH(QList<int>, answers);
    QFETCH(bool, moves);
    QFETCH(bool, savedHere);
    const QString file = m_here->file(TimetableFile::fileName());
    if (trouble == u"unreadable at start") {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    }
    BoxScript boxes;
    frmzorvel w;
    QTRY_COMPARE(boxes.count(), trouble == u"unreadable at start" ? 1 : 0);
    boxes.clear();
    if (trouble == u"save fails") {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    }
    if (trouble == u"changed on disk")
        m_here->write(TimetableFile::fileName(), QByteArray("another writer\r\n"));
    const Week before = w.grid()->week();
    if (edit)
        w.grid()->applyChanges({CellEdit{subject, slot, edited}}, ChangeKind::Lesson);
    for (int answer : answers)
        boxes.answer(answer);
    QSignalSpy changed(w.folderSwitcher(), &FolderSwitcher::folderChanged);

    QCOMPARE(w.folderSwitcher()->open(m_there.path()), moves);

    QCOMPARE(questions(boxes), edit ? 1 : 0);
    if (edit) {
        QCOMPARE(boxes.calls().first().text,
                 u"Сохранить изменения в расписании папки «%1»?"_s.arg(here()));
        QCOMPARE(boxes.calls().first().title, u"Зорвел v 0.1"_s);
    }
    QCOMPARE(w.group()->folder(), moves ? there() : here());
    // The folder opened is the window's alone: the process's current folder stays.
    QCOMPARE(QDir::currentPath(), m_started);
    QCOMPARE(changed.size(), moves ? 1 : 0);
    QCOMPARE(cellOf(w.grid()->week()), moves ? thereText : edit ? edited : cellOf(before));
    if (trouble.isEmpty())
        QCOMPARE(cellOf(weekOf(here())), savedHere ? edited : cellOf(before));
    // Nothing was written into the folder opened.
    QCOMPARE(cellOf(weekOf(there())), thereText);
    auto *status = w.findChild<QLabel *>(u"lblstatus"_s);
    QVERIFY(status);
    // The changes kept when the program stays are marked after the folder's name.
    QCOMPARE(status->text(),
             QDir(moves ? there() : here()).dirName() +
                 (edit && !moves ? u" — Есть несохранённые изменения"_s : QString()));
    QCOMPARE(status->toolTip(), moves ? there() : here());
    // In the empty band below the grid, inside the client area of 1125 x 375 pixels.
    QVERIFY(status->geometry().top() > w.grid()->geometry().bottom());
    QVERIFY(QRect(0, 0, 1125, 375).contains(status->geometry()));
    QCOMPARE(w.windowTitle(), u"Зорвел"_s);
    const QStringList recent = moves ? QStringList{there(), here()} : QStringList();
    QCOMPARE(RecentFolders().folders(), recent);
}

void FolderSwitchTest::newFolderLoadsAsAtStart_data()
{
    QTest::addColumn<QByteArray>("bytes"); // file.txt of the folder opened; "none": missing
    QTest::addColumn<QString>("report");   // the start of the box after the load
    QTest::addColumn<QByteArray>("saved"); // the start of what a save writes there; "": a new
                                           // timetable

    QTest::newRow("no file.txt: a new timetable")
        << QByteArray("none") << u"Файл расписания «%1/file.txt» не найден."_s << QByteArray();
    QTest::newRow("UTF-8 is saved as UTF-8")
        << QByteArray("Неделя\r\n") << u"Файл расписания «%1/file.txt» неполный"_s
        << QByteArray("Неделя\r\n");
}

void FolderSwitchTest::newFolderLoadsAsAtStart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, report);
    QFETCH(QByteArray, saved);
    const QString target = QDir(there()).filePath(TimetableFile::fileName());
    QVERIFY(QFile::remove(target));
    if (bytes != "none") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    BoxScript boxes;
    frmzorvel w;
    const QByteArray hereBefore = m_here->read(TimetableFile::fileName());
    QVERIFY(w.folderSwitcher()->open(there()));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith(report.arg(there())), qPrintable(boxes.last().text));

    QVERIFY(w.prosave());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (saved.isEmpty())
        QVERIFY(weekOf(there()) == Week::newTimetable());
    else
        QVERIFY(file.readAll().startsWith(saved));
    QCOMPARE(m_here->read(TimetableFile::fileName()), hereBefore);
}

void FolderSwitchTest::folderComesFromTheChooser_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a folder chosen") << true;
    QTest::newRow("cancelled: nothing asked") << false;
}

void FolderSwitchTest::folderComesFromTheChooser()
{
    QFETCH(bool, chosen);
    BoxScript boxes;
    frmzorvel w;
    w.grid()->applyChanges({CellEdit{subject, slot, edited}}, ChangeKind::Lesson);
    boxes.choose(chosen ? std::optional<QString>(m_there.path()) : std::nullopt);
    boxes.answer(Boxes::No);
    w.fileMenu()->openFolderAction()->trigger();

    QVERIFY(boxes.calls().first().folderChooser);
    QCOMPARE(boxes.calls().first().title, u"Открыть папку"_s);
    QCOMPARE(boxes.calls().first().folder, here());
    QCOMPARE(questions(boxes), chosen ? 1 : 0);
    QCOMPARE(w.group()->folder(), chosen ? there() : here());
}

void FolderSwitchTest::vanishedRecentFolderIsDropped()
{
    QTemporaryDir gone;
    const QString goneFolder = QDir(gone.path()).canonicalPath();
    RecentFolders().add(there());
    RecentFolders().add(goneFolder);
    QVERIFY(gone.remove());
    BoxScript boxes;
    frmzorvel w;

    emit w.fileMenu()->menu()->aboutToShow();
    const QList<QAction *> items = w.fileMenu()->recentMenu()->actions();
    QCOMPARE(items.size(), 2);
    items.first()->trigger();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text,
             u"Папка «%1» не найдена и убрана из списка недавних папок."_s.arg(goneFolder));
    QCOMPARE(w.group()->folder(), here());
    QCOMPARE(RecentFolders().folders(), QStringList{there()});

    // The one still there opens.
    emit w.fileMenu()->menu()->aboutToShow();
    w.fileMenu()->recentMenu()->actions().first()->trigger();
    QCOMPARE(w.group()->folder(), there());
}

// A file where a recent folder was (or a hand-edited list naming one) is no folder, and says so.
void FolderSwitchTest::recentEntryThatIsAFileIsDropped()
{
    const QString file = m_here->file(TimetableFile::fileName());
    RecentFolders().add(file);
    BoxScript boxes;
    frmzorvel w;

    emit w.fileMenu()->menu()->aboutToShow();
    w.fileMenu()->recentMenu()->actions().first()->trigger();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text,
             u"Путь «%1» не является папкой и убран из списка недавних папок."_s.arg(
                 QDir::toNativeSeparators(QFileInfo(file).canonicalFilePath())));
    QCOMPARE(w.group()->folder(), here());
    QCOMPARE(RecentFolders().folders(), QStringList());
}

void FolderSwitchTest::folderGoneWhileOpenIsNamed_data()
{
    QTest::addColumn<bool>("renamed"); // false: deleted
    QTest::addColumn<bool>("save");    // false: "+" in the entry dialog

    QTest::newRow("renamed, then saved") << true << true;
    QTest::newRow("deleted, then saved") << false << true;
    QTest::newRow("renamed, then + in the entry dialog") << true << false;
    QTest::newRow("deleted, then + in the entry dialog") << false << false;
}

// The window's folder is the one it opened, wherever that folder goes: a save or a "+" after it
// was renamed or deleted says so, names it, and writes nothing, neither there nor in a folder
// made anew at its old place.
void FolderSwitchTest::folderGoneWhileOpenIsNamed()
{
    QFETCH(bool, renamed);
    QFETCH(bool, save);
    QTemporaryDir root;
    const QString opened = QDir(root.path()).canonicalPath() + u"/ИВТ-21"_s;
    const QString movedTo = QDir(root.path()).canonicalPath() + u"/ИВТ-21 (старая)"_s;
    QVERIFY(QDir().mkdir(opened));
    ScratchFolder::copySample(opened);
    BoxScript boxes;
    frmzorvel w(opened);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grid()->applyChanges({CellEdit{subject, slot, edited}}, ChangeKind::Lesson);
    QPointer<frmpr> dialog;
    if (!save) {
        GridHands::doubleClick(w.grid(), 4, 2);
        dialog = w.entryDialog();
        QVERIFY(dialog);
        dialog->findChild<QComboBox *>(u"cmbpr"_s)->setEditText(u"Астрономия"_s);
    }
    if (renamed)
        QVERIFY(QDir().rename(opened, movedTo));
    else
        QVERIFY(QDir(opened).removeRecursively());

    if (save)
        QVERIFY(!w.prosave());
    else
        dialog->findChild<QPushButton *>(u"cmd1"_s)->click();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, save ? u"Зорвел v 0.1"_s : u"Добавление"_s);
    QCOMPARE(boxes.last().text,
             u"Папка «%1» не найдена: её переименовали, перенесли или удалили, пока она была "
             "открыта.\n%2"_s.arg(QDir::toNativeSeparators(opened),
                                  save ? u"Расписание на диске не изменено."_s
                                       : u"Список не изменён."_s));
    QVERIFY(!QFileInfo::exists(opened));
    if (renamed) {
        QCOMPARE(cellOf(weekOf(movedTo)), cellOf(weekOf(m_here->path())));
        QCOMPARE(QFile(movedTo + u"/pr.txt"_s).size(), QFile(m_here->file(u"pr.txt"_s)).size());
    }
    QCOMPARE(w.group()->folder(), opened);
    if (dialog)
        dialog->close();
}

QTEST_MAIN(FolderSwitchTest)
#include "tst_folderswitch.moc"
