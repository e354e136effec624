// The timetable window and its recovery copy: the unsaved-changes line, the copy written
// shortly after the edits and removed by a save, and the offer at the next start, which takes
// back only what the edits changed. The program's data folder points into a temporary folder,
// never at the user's own.
#include "support/BoxScript.h"
#include "support/EntryHands.h"
#include "support/FullDisk.h"
#include "support/GridHands.h"
#include "support/ScratchFolder.h"

#include "edit/EditHistory.h"
#include "edit/LessonCommands.h"
#include "folders/FolderSwitcher.h"
#include "recovery/RecoveryController.h"
#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryStore.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An empty Monday slot of the sample week, where the tests write their lesson.
constexpr int lessonCol = 2;
constexpr int lessonRow = 3;
const QString unsavedMark = QStringLiteral("Есть несохранённые изменения");

QString lessonText(const QString &subject)
{
    return subject + QStringLiteral(" - семинар");
}

QStringList copies(const QString &pattern = QStringLiteral("*.json"))
{
    QDir root(RecoveryStore::standardRoot());
    QStringList paths;
    for (const QString &name : root.entryList({pattern}, QDir::Files, QDir::Name))
        paths.append(root.filePath(name));
    return paths;
}

QList<Boxes::Call> questions(const BoxScript &boxes)
{
    QList<Boxes::Call> asked;
    for (const Boxes::Call &call : boxes.calls()) {
        if (call.buttons == Boxes::YesNo)
            asked.append(call);
    }
    return asked;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The week a recovery copy holds; an empty one when it cannot be read.
Week weekIn(const QString &path)
{
    const Result<RecoveryCopy> copy = RecoveryCopy::fromBytes(readAll(path));
    return copy.ok() ? copy->week() : Week();
}

void setAge(const QString &path, qint64 minutesAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                             QFileDevice::FileModificationTime));
}

QString offerText(const QDateTime &written)
{
    return QStringLiteral("Найдены несохранённые изменения расписания от %1. Восстановить их?")
        .arg(QLocale(QLocale::Russian)
                 .toString(written.toLocalTime(), QStringLiteral("d MMMM yyyy г. HH:mm")));
}

// The lesson cells of a slot in the sample week: Monday 1 and Tuesday 1 hold lessons.
constexpr int monday = 2;
constexpr int tuesday = 4;
constexpr int firstSlot = 1;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A copy as the first version of the program wrote it, of `week`, for the current folder,
// with a lock file holding `lock`: the name the folder's copies have, from its real path.
QString handMadeCopy(const Week &week, const QByteArray &lock)
{
    const QString folder = QDir::current().canonicalPath();
    const QString name =
        QString::fromLatin1(
            QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex()) +
        QStringLiteral("-4242-0badf00d");
    QByteArray bytes = "{\"format\": 1, \"folder\": \"" + folder.toUtf8() +
                       "\", \"time\": \"2024-03-01T10:00:00.000Z\", \"texts\": [";
    for (int i = 0; i < week.items().size(); ++i)
        bytes += (i ? ", \"" : "\"") + week.items().at(i).toUtf8() + '"';
    bytes += "]}\n";
    const QDir root(RecoveryStore::standardRoot());
    root.mkpath(QStringLiteral("."));
    writeFile(root.filePath(name + QStringLiteral(".json")), bytes);
    writeFile(root.filePath(name + QStringLiteral(".lock")), lock);
    return root.filePath(name + QStringLiteral(".json"));
}

} // namespace

class RecoveryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyFollowsTheEdits_data();
    void copyFollowsTheEdits();
    void nextStartOffersTheCopy_data();
    void nextStartOffersTheCopy();
    void severalCopiesOfferedNewestFirst_data();
    void severalCopiesOfferedNewestFirst();
    void copyFollowsTheOpenFolder_data();
    void copyFollowsTheOpenFolder();
    void closedQuestionKeepsTheCopy();
    void offerWaitsForTheLoadReport();
    void notOfferedWhileItsOwnerRuns();
    void unreadableCopyMovedAside();
    void fullDiskToldOnce();

    void editReturnsBeforeItsCopy();
    void restoreKeepsAnotherCopysSave();
    void redoneWorkIsNotUndone_data();
    void redoneWorkIsNotUndone();
    void failedSwitchKeepsTheCopy();
    void otherComputersCopyOffered_data();
    void otherComputersCopyOffered();
    void movedFoldersCopyOffered_data();
    void movedFoldersCopyOffered();
    void killedProgramsLockRemoved();
    void relativeDataHomeKeepsCopiesOut();

private:
    frmzorvel *start();
    void end(const QString &how); // "close", "exit" or "" (the window is simply destroyed)
    void writeLesson(const QString &subject);
    void run(const QString &step);
    QString status() const;
    // The status line: the folder's name, and the mark while changes are unsaved.
    QString statusFor(bool unsaved) const;
    QString cell(int col, int row) const { return m_window->grid()->week().text(col, row); }
    void deleteLesson(int col, int row);
    // Waits until the copy written after the last edit is on disk.
    void waitForCopy();

    QTemporaryDir m_dataHome;
    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_window;
};

void RecoveryWindowTest::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

void RecoveryWindowTest::init()
{
    QDir(RecoveryStore::standardRoot()).removeRecursively();
    m_dir = std::make_unique<ScratchFolder>();
    m_dir->seedFromSample();
    m_boxes = std::make_unique<BoxScript>();
}

void RecoveryWindowTest::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    m_dir.reset();
}

frmzorvel *RecoveryWindowTest::start()
{
    m_window = std::make_unique<frmzorvel>();
    m_window->setExitHandler([] {});
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the window was not shown");
    // What the window queued for its first moments on screen: the offer among them.
    QCoreApplication::processEvents();
    return m_window.get();
}

void RecoveryWindowTest::end(const QString &how)
{
    if (how == QLatin1String("close")) {
        m_window->close();
    } else if (how == QLatin1String("exit")) {
        m_boxes->answer(Boxes::Yes);
        m_window->proend();
    }
    m_window.reset();
}

void RecoveryWindowTest::deleteLesson(int col, int row)
{
    GridHands::click(m_window->grid(), col, row);
    m_window->lessonCommands()->deleteLesson();
    QCOMPARE(cell(col, row), QString());
}

void RecoveryWindowTest::waitForCopy()
{
    QTRY_VERIFY(!copies().isEmpty() &&
                weekIn(m_window->recovery()->store().path()) == m_window->grid()->week());
}

void RecoveryWindowTest::writeLesson(const QString &subject)
{
    EntryHands::writeLesson(m_window.get(), lessonCol, lessonRow, subject,
                            QStringLiteral("семинар"), QStringLiteral("215"), QStringLiteral("1"));
    QCOMPARE(cell(lessonCol, lessonRow), lessonText(subject));
}

// One step of a run: "lesson <subject>", "clear", "save", "undo", "redo", how the window ends,
// or, with no
// window, a hand edit of file.txt: "file takes the copy" or "file heading".
void RecoveryWindowTest::run(const QString &step)
{
    if (step.startsWith(QLatin1String("file "))) {
        const Result<TimetableFile::Loaded> file = TimetableFile::load(TimetableFile::fileName());
        QVERIFY2(file.ok(), qPrintable(file.reason()));
        Week week = file->week;
        if (step == QLatin1String("file takes the copy"))
            week = weekIn(copies().value(0));
        else
            week.setText(Week::subjectCol(1), 0, QStringLiteral("Пн (перенос)"));
        QVERIFY(TimetableFile::save(TimetableFile::fileName(), week, file->encoding).ok());
    } else if (step.startsWith(QLatin1String("lesson ")))
        writeLesson(step.section(QLatin1Char(' '), 1));
    else if (step == QLatin1String("clear"))
        m_window->proclear();
    else if (step == QLatin1String("save"))
        m_window->prosave();
    else if (step == QLatin1String("undo"))
        m_window->editHistory()->undo();
    else if (step == QLatin1String("redo"))
        m_window->editHistory()->redo();
    else
        end(step);
}

QString RecoveryWindowTest::status() const
{
    return m_window->findChild<QLabel *>(QStringLiteral("lblstatus"))->text();
}

QString RecoveryWindowTest::statusFor(bool unsaved) const
{
    const QString name = QDir(m_dir->path()).dirName();
    return unsaved ? name + QStringLiteral(" — ") + unsavedMark : name;
}

void RecoveryWindowTest::copyFollowsTheEdits_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("unsaved");

    const QString lesson = QStringLiteral("lesson История");
    QTest::newRow("the load writes none") << QStringList() << false;
    QTest::newRow("a lesson writes it") << QStringList{lesson} << true;
    QTest::newRow("a clear writes it") << QStringList{QStringLiteral("clear")} << true;
    QTest::newRow("a save removes it") << QStringList{lesson, QStringLiteral("save")} << false;
    QTest::newRow("an undo back to the saved state removes it")
        << QStringList{lesson, QStringLiteral("undo")} << false;
    QTest::newRow("a redo writes it again")
        << QStringList{lesson, QStringLiteral("undo"), QStringLiteral("redo")} << true;
    QTest::newRow("an edit after a save writes it again")
        << QStringList{lesson, QStringLiteral("save"), QStringLiteral("clear")} << true;
}

void RecoveryWindowTest::copyFollowsTheEdits()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, unsaved);

    const QByteArray before = m_dir->read(TimetableFile::fileName());
    start();
    for (const QString &step : steps)
        run(step);

    QCOMPARE(status(), statusFor(unsaved));
    if (unsaved)
        waitForCopy();
    QTRY_VERIFY(!m_window->recovery()->keeper().waiting());
    QCOMPARE(copies().size(), unsaved ? 1 : 0);
    if (unsaved) {
        QCOMPARE(copies().first(), m_window->recovery()->store().path());
        QCOMPARE(weekIn(copies().first()), m_window->grid()->week());
        if (!steps.contains(QStringLiteral("save")))
            QCOMPARE(m_dir->read(TimetableFile::fileName()), before);
    }
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*.json")}).isEmpty());
}

void RecoveryWindowTest::nextStartOffersTheCopy_data()
{
    QTest::addColumn<QStringList>("firstRun");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("shown"); // the subject in the lesson's cell; empty: none
    QTest::addColumn<bool>("restored");

    const QString lesson = QStringLiteral("lesson История");
    const QString close = QStringLiteral("close");
    const QString history = QStringLiteral("История");
    QTest::newRow("kept by the close box, restored by Да")
        << QStringList{lesson, close} << int(Boxes::Yes) << true << history << true;
    QTest::newRow("kept by the exit's Yes, restored by Да")
        << QStringList{lesson, QStringLiteral("exit")} << int(Boxes::Yes) << true << history
        << true;
    QTest::newRow("removed by Нет")
        << QStringList{lesson, close} << int(Boxes::No) << true << QString() << false;
    QTest::newRow("nothing left by a save") << QStringList{lesson, QStringLiteral("save"), close}
                                            << int(Boxes::Yes) << false << history << false;
    QTest::newRow("a copy equal to file.txt goes unasked")
        << QStringList{lesson, close, QStringLiteral("file takes the copy")} << int(Boxes::Yes)
        << false << history << false;
    QTest::newRow("a heading edited after the crash stays, and the offer says the file changed")
        << QStringList{lesson, close, QStringLiteral("file heading")} << int(Boxes::Yes) << true
        << history << true;
}

void RecoveryWindowTest::nextStartOffersTheCopy()
{
    QFETCH(QStringList, firstRun);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, shown);
    QFETCH(bool, restored);

    start();
    for (const QString &step : firstRun)
        run(step);
    const QByteArray onDisk = m_dir->read(TimetableFile::fileName());
    const Week inFile = TimetableFile::load(TimetableFile::fileName())->week;
    QDateTime written;
    if (asked) {
        QCOMPARE(copies().size(), 1);
        const Result<RecoveryCopy> copy = RecoveryCopy::fromBytes(readAll(copies().first()));
        QVERIFY2(copy.ok(), qPrintable(copy.reason()));
        written = copy->time();
    }

    m_boxes->clear();
    m_boxes->answer(answer);
    start();

    const QList<Boxes::Call> offers = questions(*m_boxes);
    QCOMPARE(offers.size(), asked ? 1 : 0);
    if (asked) {
        QString expected = offerText(written);
        if (firstRun.contains(QStringLiteral("file heading"))) {
            const QString changed =
                QLocale(QLocale::Russian)
                    .toString(QFileInfo(TimetableFile::fileName()).lastModified(),
                              QStringLiteral("HH:mm d MMMM yyyy г."));
            expected.replace(
                QStringLiteral(" Восстановить"),
                QStringLiteral(" Файл расписания изменён после этой копии, в %1 Восстановить")
                    .arg(changed));
        }
        QCOMPARE(offers.first().text, expected);
        QCOMPARE(offers.first().title, QStringLiteral("Зорвел v 0.1"));
    }
    QCOMPARE(m_boxes->count(), offers.size()); // nothing else is said
    QCOMPARE(cell(lessonCol, lessonRow), shown.isEmpty() ? QString() : lessonText(shown));
    // Headings and labels are always file.txt's.
    for (int col = 0; col < TimetableLayout::cols; ++col)
        QCOMPARE(cell(col, 0), inFile.text(col, 0));
    QCOMPARE(status(), statusFor(restored));
    // A restore reaches file.txt only by a save; the copy is now this window's own.
    QCOMPARE(m_dir->read(TimetableFile::fileName()), onDisk);
    QCOMPARE(copies(),
             restored ? QStringList{m_window->recovery()->store().path()} : QStringList());
    if (restored) {
        run(QStringLiteral("save"));
        QVERIFY(copies().isEmpty());
        QCOMPARE(status(), statusFor(false));
        QCOMPARE(TimetableFile::load(TimetableFile::fileName())->week.text(lessonCol, lessonRow),
                 lessonText(shown));
    }
}

// Esc or the close box on the question decides nothing: the copy stays for the next start.
void RecoveryWindowTest::closedQuestionKeepsTheCopy()
{
    start();
    run(QStringLiteral("lesson История"));
    run(QStringLiteral("close"));
    QCOMPARE(copies().size(), 1);
    const QString left = copies().first();

    m_boxes->clear();
    m_boxes->answer(Boxes::Cancel);
    start();
    QCOMPARE(questions(*m_boxes).size(), 1);
    QVERIFY(questions(*m_boxes).first().closable);
    QCOMPARE(cell(lessonCol, lessonRow), QString());
    QCOMPARE(copies(), QStringList{left});
    run(QStringLiteral("close"));

    m_boxes->clear();
    m_boxes->answer(Boxes::Yes);
    start();
    QCOMPARE(questions(*m_boxes).size(), 1);
    QCOMPARE(cell(lessonCol, lessonRow), lessonText(QStringLiteral("История")));
}

// A missing file.txt is reported and a copy is offered: one box after the other, never the
// question inside the report's box, where it would be answered before the report was read.
void RecoveryWindowTest::offerWaitsForTheLoadReport()
{
    start();
    run(QStringLiteral("lesson История"));
    run(QStringLiteral("close"));
    QVERIFY(QFile::remove(TimetableFile::fileName()));

    // A real box runs its own event loop until it is answered: so does this hook.
    int depth = 0;
    QStringList nested;
    Boxes::setHook([&](const Boxes::Call &call) {
        if (depth > 0)
            nested.append(call.text);
        ++depth;
        QCoreApplication::processEvents();
        --depth;
        Boxes::Reply reply;
        reply.answer = call.buttons == Boxes::YesNo ? Boxes::No : Boxes::Ok;
        return reply;
    });
    start();
    QTRY_VERIFY(copies().isEmpty()); // Нет removed it: the question was asked
    Boxes::setHook({});
    QCOMPARE(nested, QStringList());
}

void RecoveryWindowTest::severalCopiesOfferedNewestFirst_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("restored"); // the subject now in the grid; empty: as loaded
    QTest::addColumn<int>("left");         // copies on disk afterwards

    QTest::newRow("Да to the newest: the older one waits")
        << QList<int>{Boxes::Yes} << 1 << QStringLiteral("Химия") << 2;
    QTest::newRow("Нет to the newest, Да to the older")
        << QList<int>{Boxes::No, Boxes::Yes} << 2 << QStringLiteral("История") << 1;
    QTest::newRow("Нет to both") << QList<int>{Boxes::No, Boxes::No} << 2 << QString() << 0;
}

void RecoveryWindowTest::severalCopiesOfferedNewestFirst()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, asked);
    QFETCH(QString, restored);
    QFETCH(int, left);

    // Two windows on one folder, each with its own edit, both closed.
    start();
    const QString asLoaded = cell(lessonCol, lessonRow);
    writeLesson(QStringLiteral("История"));
    const QString older = m_window->recovery()->store().path();
    std::unique_ptr<frmzorvel> first = std::move(m_window);
    start();
    writeLesson(QStringLiteral("Химия"));
    const QString newer = m_window->recovery()->store().path();
    end(QStringLiteral("close"));
    first.reset();
    QCOMPARE(copies().size(), 2);
    setAge(older, 20);
    setAge(newer, 10);

    m_boxes->clear();
    for (int answer : answers)
        m_boxes->answer(answer);
    start();
    QCOMPARE(questions(*m_boxes).size(), asked);
    QCOMPARE(cell(lessonCol, lessonRow), restored.isEmpty() ? asLoaded : lessonText(restored));
    QCOMPARE(copies().size(), left);
}

void RecoveryWindowTest::copyFollowsTheOpenFolder_data()
{
    QTest::addColumn<bool>("editHere");  // a lesson written before another folder is opened
    QTest::addColumn<int>("leave");      // the answer to saving it
    QTest::addColumn<bool>("copyThere"); // the folder opened has a copy left by a crash
    QTest::addColumn<bool>("savedHere"); // file.txt here holds the lesson afterwards
    QTest::addColumn<bool>("restored");  // the grid shows the copy of the folder opened

    QTest::newRow("Нет on leaving removes the copy")
        << true << int(Boxes::No) << false << false << false;
    QTest::newRow("Да on leaving saves and removes it")
        << true << int(Boxes::Yes) << false << true << false;
    QTest::newRow("the folder opened offers its own copy")
        << false << int(Boxes::Yes) << true << false << true;
}

void RecoveryWindowTest::copyFollowsTheOpenFolder()
{
    QFETCH(bool, editHere);
    QFETCH(int, leave);
    QFETCH(bool, copyThere);
    QFETCH(bool, savedHere);
    QFETCH(bool, restored);

    QTemporaryDir there;
    ScratchFolder::copySample(there.path());
    if (copyThere) {
        Week week = TimetableFile::load(there.filePath(TimetableFile::fileName()))->week;
        week.setText(lessonCol, lessonRow, lessonText(QStringLiteral("Химия")));
        const Week file = TimetableFile::load(there.filePath(TimetableFile::fileName()))->week;
        QVERIFY(RecoveryStore(there.path()).write(file, week).ok());
    }
    start();
    if (editHere)
        writeLesson(QStringLiteral("История"));
    m_boxes->clear();
    m_boxes->answer(leave);
    m_boxes->answer(Boxes::Ok);  // Сохранено, after Да
    m_boxes->answer(Boxes::Yes); // the offer in the folder opened
    QVERIFY(m_window->folderSwitcher()->open(there.path()));
    QCoreApplication::processEvents();

    QCOMPARE(questions(*m_boxes).size(), copyThere ? 1 : 0);
    QCOMPARE(m_window->recovery()->store().folder(), QDir(there.path()).canonicalPath());
    QCOMPARE(TimetableFile::load(m_dir->file(TimetableFile::fileName()))
                 ->week.text(lessonCol, lessonRow),
             savedHere ? lessonText(QStringLiteral("История")) : QString());
    QCOMPARE(cell(lessonCol, lessonRow),
             restored ? lessonText(QStringLiteral("Химия")) : QString());
    QCOMPARE(copies(),
             restored ? QStringList{m_window->recovery()->store().path()} : QStringList());
    QCOMPARE(status().endsWith(unsavedMark), restored);
    QDir::setCurrent(m_dir->path());
}

void RecoveryWindowTest::notOfferedWhileItsOwnerRuns()
{
    start();
    writeLesson(QStringLiteral("История"));
    std::unique_ptr<frmzorvel> owner = std::move(m_window);

    m_boxes->clear();
    m_boxes->answer(Boxes::Yes);
    start();
    QVERIFY(questions(*m_boxes).isEmpty());
    QVERIFY(cell(lessonCol, lessonRow).isEmpty());
    m_window.reset();

    owner.reset();
    start();
    QCOMPARE(questions(*m_boxes).size(), 1);
    QCOMPARE(cell(lessonCol, lessonRow), lessonText(QStringLiteral("История")));
}

void RecoveryWindowTest::unreadableCopyMovedAside()
{
    start();
    writeLesson(QStringLiteral("История"));
    const QString copy = m_window->recovery()->store().path();
    end(QStringLiteral("close"));
    const QByteArray damaged("{\"format\": 1, \"texts\": [\"обрыв");
    {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }

    m_boxes->clear();
    start();
    QCOMPARE(m_boxes->count(), 1);
    QVERIFY(questions(*m_boxes).isEmpty());
    const QString aside = copy + QStringLiteral(".damaged");
    QVERIFY2(m_boxes->last().text.contains(QStringLiteral("«%1»").arg(aside)),
             qPrintable(m_boxes->last().text));
    QCOMPARE(readAll(aside), damaged);
    QVERIFY(copies().isEmpty());
    QVERIFY(cell(lessonCol, lessonRow).isEmpty());
}

void RecoveryWindowTest::fullDiskToldOnce()
{
    FullDisk disk;
    REQUIRE_FULL_DISK(disk);
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", home); });

    start();
    writeLesson(QStringLiteral("История"));
    writeLesson(QStringLiteral("Химия"));
    QTRY_COMPARE(m_boxes->count(), 1);
    QVERIFY2(m_boxes->last().text.contains(QStringLiteral("на диске нет места")),
             qPrintable(m_boxes->last().text));
    QCOMPARE(status(), statusFor(true));

    // Room again: the next edit is written and nothing more is said.
    QVERIFY(QFile::remove(disk.file(QStringLiteral("filler"))));
    writeLesson(QStringLiteral("Физика"));
    waitForCopy();
    QCoreApplication::processEvents();
    QCOMPARE(m_boxes->count(), 1);
    m_window.reset();
}

// The edit is done before its copy is written: the copy comes once the edits settle. Closing
// the window does not wait for that: the latest edit is in the copy at once.
void RecoveryWindowTest::editReturnsBeforeItsCopy()
{
    start();
    deleteLesson(monday, firstSlot);
    QVERIFY(copies().isEmpty());
    waitForCopy();

    deleteLesson(tuesday, firstSlot);
    run(QStringLiteral("close"));
    QCOMPARE(weekIn(copies().value(0)).text(tuesday, firstSlot), QString());
}

// Two copies on one folder: A deletes Monday 1 and does not save; B deletes Tuesday 1, saves
// and ends; A ends without saving (or is killed). At the next start Да takes back A's
// deletion and keeps B's: the save writes both.
void RecoveryWindowTest::restoreKeepsAnotherCopysSave()
{
    start();
    deleteLesson(monday, firstSlot);
    std::unique_ptr<frmzorvel> a = std::move(m_window);
    start();
    deleteLesson(tuesday, firstSlot);
    run(QStringLiteral("save"));
    m_window.reset();
    a.reset();
    QCOMPARE(copies().size(), 1);

    m_boxes->clear();
    m_boxes->answer(Boxes::Yes);
    start();
    QCOMPARE(questions(*m_boxes).size(), 1);
    QVERIFY2(questions(*m_boxes).first().text.contains(
                 QStringLiteral("Файл расписания изменён после этой копии, в ")),
             qPrintable(questions(*m_boxes).first().text));
    run(QStringLiteral("save"));
    const Week saved = TimetableFile::load(TimetableFile::fileName())->week;
    QCOMPARE(saved.text(tuesday, firstSlot), QString());
    QCOMPARE(saved.text(tuesday + 1, firstSlot), QString());
    QCOMPARE(saved.text(monday, firstSlot), QString());
    QCOMPARE(saved.text(monday + 1, firstSlot), QString());
    QCOMPARE(m_boxes->last().text, QStringLiteral("Сохранено"));
}

void RecoveryWindowTest::redoneWorkIsNotUndone_data()
{
    QTest::addColumn<QString>("redone");     // the lesson written again after Esc, and saved
    QTest::addColumn<bool>("elsewhere");     // another lesson saved besides it
    QTest::addColumn<QList<int>>("answers"); // to the offer, then to the pairs that differ
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("shown"); // the subject in the slot afterwards

    const QString chemistry = QStringLiteral("Химия");
    const QString history = QStringLiteral("История");
    QTest::newRow("the same lesson again: nothing is asked")
        << chemistry << true << QList<int>{Boxes::Yes} << false << chemistry;
    QTest::newRow("another lesson there, Нет to the copy's: the file's stays")
        << history << false << QList<int>{Boxes::Yes, Boxes::No} << true << history;
    QTest::newRow("another lesson there, Да to the copy's: the copy's comes back")
        << history << false << QList<int>{Boxes::Yes, Boxes::Yes} << true << chemistry;
}

// One user: an edit is left in a copy by the close box, Esc at the next start keeps it, the
// work is done again and saved. A later Да never undoes what was saved.
void RecoveryWindowTest::redoneWorkIsNotUndone()
{
    QFETCH(QString, redone);
    QFETCH(bool, elsewhere);
    QFETCH(QList<int>, answers);
    QFETCH(bool, offered);
    QFETCH(QString, shown);

    start();
    writeLesson(QStringLiteral("Химия"));
    run(QStringLiteral("close"));
    m_boxes->clear();
    m_boxes->answer(Boxes::Cancel);
    start();
    writeLesson(redone);
    if (elsewhere)
        deleteLesson(tuesday, firstSlot);
    run(QStringLiteral("save"));
    run(QStringLiteral("close"));
    QCOMPARE(copies().size(), 1);

    m_boxes->clear();
    for (int answer : answers)
        m_boxes->answer(answer);
    start();
    QCOMPARE(questions(*m_boxes).size(), offered ? 2 : 0);
    if (offered) {
        QCOMPARE(questions(*m_boxes).at(1).text,
                 QStringLiteral("В этих парах файл и копия различаются: «Понедельник», %1 пара. "
                                "Взять занятия из копии?")
                     .arg(lessonRow));
    }
    QCOMPARE(cell(lessonCol, lessonRow), lessonText(shown));
    QCOMPARE(cell(tuesday, firstSlot),
             elsewhere
                 ? QString()
                 : TimetableFile::load(TimetableFile::fileName())->week.text(tuesday, firstSlot));
    QCOMPARE(status(), statusFor(shown != redone));
    QVERIFY(copies().size() == (shown != redone ? 1 : 0));
}

// Нет to saving on a folder switch gives the changes up only once the new folder is open:
// when it is gone by then (a stick pulled out while the question was open), the window stays
// with its changes, and its copy stays for the next start.
void RecoveryWindowTest::failedSwitchKeepsTheCopy()
{
    auto there = std::make_unique<QTemporaryDir>();
    ScratchFolder::copySample(there->path());
    start();
    writeLesson(QStringLiteral("История"));
    m_boxes.reset();
    Boxes::setHook([&](const Boxes::Call &call) {
        Boxes::Reply reply;
        if (call.buttons == Boxes::YesNoCancel) {
            there.reset();
            reply.answer = Boxes::No;
        }
        return reply;
    });
    const QString path = there->path();
    QVERIFY(!m_window->folderSwitcher()->open(path));
    m_boxes = std::make_unique<BoxScript>();

    QCOMPARE(QDir::current().canonicalPath(), QDir(m_dir->path()).canonicalPath());
    QCOMPARE(status(), statusFor(true));
    QCOMPARE(copies().size(), 1);
    QCOMPARE(weekIn(copies().first()).text(lessonCol, lessonRow),
             lessonText(QStringLiteral("История")));
    run(QStringLiteral("close"));

    m_boxes->answer(Boxes::Yes);
    start();
    QCOMPARE(questions(*m_boxes).size(), 1);
    QCOMPARE(cell(lessonCol, lessonRow), lessonText(QStringLiteral("История")));
}

void RecoveryWindowTest::otherComputersCopyOffered_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<int>("hoursAgo");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("says"); // in the offer

    const QByteArray elsewhere("4242\nzorvel\nelsewhere\n");
    QTest::newRow("another computer's, a day old")
        << elsewhere << 25 << true
        << QStringLiteral(" Они сделаны на другом компьютере («elsewhere»). ");
    QTest::newRow("another computer's, an hour old") << elsewhere << 1 << false << QString();
    QTest::newRow("naming no computer, a day old") << QByteArray() << 25 << true << QString();
}

// A shared home: a lock of another computer cannot be asked whether its owner runs. After a
// day without a word from it, its copy is offered, and the offer says where it was made.
void RecoveryWindowTest::otherComputersCopyOffered()
{
    QFETCH(QByteArray, lock);
    QFETCH(int, hoursAgo);
    QFETCH(bool, offered);
    QFETCH(QString, says);

    Week week = TimetableFile::load(TimetableFile::fileName())->week;
    week.setText(lessonCol, lessonRow, lessonText(QStringLiteral("Химия")));
    const QString copy = handMadeCopy(week, lock);
    setAge(copy, hoursAgo * 60);
    setAge(QString(copy).replace(QStringLiteral(".json"), QStringLiteral(".lock")), hoursAgo * 60);

    m_boxes->answer(Boxes::Yes);
    start();
    QCOMPARE(questions(*m_boxes).size(), offered ? 1 : 0);
    if (offered)
        QVERIFY2(questions(*m_boxes).first().text.contains(says),
                 qPrintable(questions(*m_boxes).first().text));
    QCOMPARE(cell(lessonCol, lessonRow), offered ? lessonText(QStringLiteral("Химия")) : QString());
}

void RecoveryWindowTest::movedFoldersCopyOffered_data()
{
    QTest::addColumn<bool>("oldFolderGone");
    QTest::newRow("the folder was renamed") << true;
    QTest::newRow("the folder was copied: the old one keeps its copy") << false;
}

// A program killed while its group's folder was renamed or moved filed its copy under the old
// path: the group's id in zorvel.ini finds it at the next start in the new place.
void RecoveryWindowTest::movedFoldersCopyOffered()
{
    QFETCH(bool, oldFolderGone);

    const QByteArray id = "4f1c9a27e0b35d68";
    m_dir->write(QStringLiteral("zorvel.ini"), "[group]\nid=" + id + '\n');
    const Week file = TimetableFile::load(TimetableFile::fileName())->week;
    Week week = file;
    week.setText(lessonCol, lessonRow, lessonText(QStringLiteral("Химия")));
    auto old = std::make_unique<QTemporaryDir>();
    {
        RecoveryStore before(old->path());
        before.setGroupId(QString::fromLatin1(id));
        QVERIFY(before.write(file, week).ok());
    }
    if (oldFolderGone)
        old.reset();

    m_boxes->answer(Boxes::Yes);
    start();
    QCOMPARE(questions(*m_boxes).size(), oldFolderGone ? 1 : 0);
    QCOMPARE(cell(lessonCol, lessonRow),
             oldFolderGone ? lessonText(QStringLiteral("Химия")) : QString());
    QCOMPARE(status(), statusFor(oldFolderGone));
}

// A program killed after a save leaves its lock file and no copy: the next start removes it.
void RecoveryWindowTest::killedProgramsLockRemoved()
{
    QDir root(RecoveryStore::standardRoot());
    QVERIFY(root.mkpath(QStringLiteral(".")));
    const QString lock = root.filePath(QStringLiteral("0123-99999999-00c0ffee.lock"));
    // A process id no program has: the kernel never gives out one this large.
    writeFile(lock, "2147483647\nzorvel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    start();
    QVERIFY(!QFile::exists(lock));
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules say: the copies never go into the
// folder the program works in.
void RecoveryWindowTest::relativeDataHomeKeepsCopiesOut()
{
    QTemporaryDir home;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("HOME", oldHome);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", "data");

    start();
    writeLesson(QStringLiteral("История"));
    run(QStringLiteral("close"));
    QVERIFY(!QFileInfo::exists(m_dir->file(QStringLiteral("data"))));
    QDirIterator found(home.path(), {QStringLiteral("*.json")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    QVERIFY(found.hasNext());
    QVERIFY2(found.next().startsWith(home.path() + QStringLiteral("/.local/share/")),
             qPrintable(found.filePath()));
}

QTEST_MAIN(RecoveryWindowTest)
#include "tst_recoverywindow.moc"
