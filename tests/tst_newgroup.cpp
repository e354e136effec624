// "Файл → Новая группа…" in the window: the name asked for and asked again when refused, the
// question about unsaved changes before anything is made, and the new group open afterwards.
#include "folders/FileMenu.h"
#include "folders/NewGroupCommand.h"
#include "folders/RecentFolders.h"
#include "group/GroupTimetable.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class NewGroupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensTheNewGroup();
    void refusedNameIsAskedAgain_data();
    void refusedNameIsAskedAgain();
    void unsavedChangesAreAskedAboutFirst_data();
    void unsavedChangesAreAskedAboutFirst();

private:
    QString root() const { return QDir(m_root->path()).canonicalPath(); }
    QString group() const { return root() + u"/ИВТ-21"_s; }
    QString made() const { return root() + u"/ИВТ-22"_s; }
    // Runs the command from the window's menu.
    void newGroup() const { m_window->fileMenu()->newGroupAction()->trigger(); }

    QTemporaryDir m_config;
    std::unique_ptr<ScratchFolder> m_root;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_window;
};

namespace {

Week weekIn(const QString &folder)
{
    return TimetableFile::load(QDir(folder).filePath(TimetableFile::fileName()))->week;
}

} // namespace

void NewGroupTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void NewGroupTest::init()
{
    m_root = std::make_unique<ScratchFolder>();
    QVERIFY(QDir(root()).mkdir(u"ИВТ-21"_s));
    ScratchFolder::copySample(group());
    QVERIFY(QDir::setCurrent(group()));
    QFile::remove(RecentFolders().settingsFile());
    m_boxes = std::make_unique<BoxScript>();
    m_window = std::make_unique<frmzorvel>();
    QTest::qWait(0); // the load's report, if any, and the recovery offer
    m_boxes->clear();
}

void NewGroupTest::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    m_root.reset();
}

void NewGroupTest::opensTheNewGroup()
{
    m_boxes->type(u"ИВТ-22"_s);
    newGroup();

    const Boxes::Call &asked = m_boxes->calls().first();
    QVERIFY(asked.prompt);
    QCOMPARE(asked.title, NewGroupCommand::title());
    QCOMPARE(asked.text, NewGroupCommand::question(root()));
    QVERIFY2(asked.text.contains(u"«%1»"_s.arg(QDir::toNativeSeparators(root()))),
             qPrintable(asked.text));
    QCOMPARE(asked.defaultText, QString());

    QCOMPARE(m_window->group()->folder(), made());
    const Week shown = m_window->grid()->week();
    QVERIFY(shown.hasNoLessons());
    QCOMPARE(shown.dayHeading(1), weekIn(group()).dayHeading(1));
    QCOMPARE(shown.slotTime(1), weekIn(group()).slotTime(1));
    QCOMPARE(shown, weekIn(made()));
    QCOMPARE(m_window->findChild<QLabel *>(u"lblstatus"_s)->text(), u"ИВТ-22"_s);
    QCOMPARE(RecentFolders().folders(), (QStringList{made(), group()}));
    QCOMPARE(m_boxes->count(), 1); // no box after the new group is open
}

void NewGroupTest::refusedNameIsAskedAgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the open group's own name")
        << u"ИВТ-21"_s << u"«%1» уже есть. Выберите другое имя новой группы."_s;
    QTest::newRow("nothing") << u" "_s << u"Введите имя папки новой группы."_s;
    QTest::newRow("two folders deep") << u"курс/ИВТ-22"_s << u"не годится в имя папки"_s;
}

void NewGroupTest::refusedNameIsAskedAgain()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    m_boxes->type(typed);
    m_boxes->type(std::nullopt);
    newGroup();

    QCOMPARE(m_boxes->count(), 3);
    const Boxes::Call &refused = m_boxes->calls().at(1);
    QVERIFY(!refused.prompt);
    QCOMPARE(refused.title, Boxes::mainTitle());
    QVERIFY2(refused.text.contains(refusal.arg(QDir::toNativeSeparators(group()))),
             qPrintable(refused.text));
    // Asked again, with what was typed to mend.
    QVERIFY(m_boxes->last().prompt);
    QCOMPARE(m_boxes->last().defaultText, typed.trimmed());
    QCOMPARE(m_window->group()->folder(), group());
    QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"ИВТ-21"_s});
}

void NewGroupTest::unsavedChangesAreAskedAboutFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("saved"); // the edit reached the open group's file.txt
    QTest::newRow("Отмена: nothing is made") << int(Boxes::Cancel) << false << false;
    QTest::newRow("Нет: made and opened, the edit given up") << int(Boxes::No) << true << false;
    QTest::newRow("Да: saved, then made and opened") << int(Boxes::Yes) << true << true;
}

void NewGroupTest::unsavedChangesAreAskedAboutFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    const QString edited = u"Химия - лекция"_s;
    m_window->grid()->applyChanges({CellEdit{2, 5, edited}}, ChangeKind::Lesson);
    m_boxes->type(u"ИВТ-22"_s);
    m_boxes->answer(answer);
    newGroup();

    QVERIFY(m_boxes->calls().at(0).prompt);
    QCOMPARE(m_boxes->calls().at(1).buttons, int(Boxes::YesNoCancel));
    QCOMPARE(QFileInfo::exists(made()), opened);
    QCOMPARE(m_window->group()->folder(), opened ? made() : group());
    QCOMPARE(weekIn(group()).text(2, 5) == edited, saved);
    QCOMPARE(m_window->grid()->week().text(2, 5) == edited, !opened);
}

QTEST_MAIN(NewGroupTest)
#include "tst_newgroup.moc"
