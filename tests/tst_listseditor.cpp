// "Правка → Списки…": the three choice lists with Удалить, Переименовать… and По алфавиту,
// each change written to the list's file at once and refused as "+" refuses an entry.
#include "entry/ListsEditor.h"
#include "group/GroupTimetable.h"
#include "support/BoxScript.h"
#include "support/SampleWindow.h"
#include "support/ScratchFolder.h"
#include "support/ShownBox.h"
#include "timetable/FlexGrid.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Windows-1251 bytes written out by hand, so that the expectations do not lean on the encoder.
const QByteArray algebra("\xC0\xEB\xE3\xE5\xE1\xF0\xE0");     // Алгебра
const QByteArray physics("\xD4\xE8\xE7\xE8\xEA\xE0");         // Физика
const QByteArray physicsTypo("\xD4\xE8\xE7\xE8\xEA\xE0\xE0"); // Физикаа
const QByteArray chemistry("\xD5\xE8\xEC\xE8\xFF");           // Химия

QByteArray lines(const QList<QByteArray> &items)
{
    QByteArray bytes;
    for (const QByteArray &item : items)
        bytes += item + "\r\n";
    return bytes;
}

QStringList shown(const QListView *view)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(view->model()->index(row, 0).data().toString());
    return texts;
}

} // namespace

class ListsEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheThreeLists();
    void removeAsksThenWrites_data();
    void removeAsksThenWrites();
    void renameWritesTheListOnly();
    void renameRefusesAsPlusDoes_data();
    void renameRefusesAsPlusDoes();
    void sortWritesInAlphabeticalOrder();
    void unreadableListCannotChange();
    void editMenuOpensIt();

private:
    QListView *open(const char *list);
    QPushButton *button(const char *name) const;

    std::unique_ptr<ScratchFolder> m_folder;
    std::unique_ptr<BoxScript> m_boxes;
    GroupTimetable m_group;
    std::unique_ptr<ListsEditor> m_editor;
};

void ListsEditorTest::init()
{
    m_folder = std::make_unique<ScratchFolder>();
    m_folder->write(u"pr.txt"_s, lines({algebra, physicsTypo, chemistry}));
    m_folder->write(u"tip.txt"_s, u"лекция\r\nпрактика\r\n"_s.toUtf8());
    m_folder->write(u"aud.txt"_s, lines({"305", "101"}));
    m_boxes = std::make_unique<BoxScript>();
}

void ListsEditorTest::cleanup()
{
    m_editor.reset();
    m_boxes.reset();
    m_folder.reset();
}

// The editor on the group of the scratch folder made last, the tab of `list` current.
QListView *ListsEditorTest::open(const char *list)
{
    // The scratch folder made last, as the window would open it.
    if (!m_group.load(QDir::currentPath()).ok())
        return nullptr;
    m_editor = std::make_unique<ListsEditor>(m_group);
    m_editor->show();
    auto *view = m_editor->findChild<QListView *>(QLatin1String(list));
    if (view)
        m_editor->findChild<QTabWidget *>(u"tabs"_s)->setCurrentWidget(view);
    return view;
}

QPushButton *ListsEditorTest::button(const char *name) const
{
    return m_editor->findChild<QPushButton *>(QLatin1String(name));
}

void ListsEditorTest::showsTheThreeLists()
{
    open("lstpr");
    QCOMPARE(m_editor->windowTitle(), u"Списки"_s);
    auto *tabs = m_editor->findChild<QTabWidget *>(u"tabs"_s);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), u"Предметы"_s);
    QCOMPARE(tabs->tabText(1), u"Типы занятий"_s);
    QCOMPARE(tabs->tabText(2), u"Аудитории"_s);
    QCOMPARE(shown(m_editor->findChild<QListView *>(u"lstpr"_s)),
             QStringList({u"Алгебра"_s, u"Физикаа"_s, u"Химия"_s}));
    QCOMPARE(shown(m_editor->findChild<QListView *>(u"lsttip"_s)),
             QStringList({u"лекция"_s, u"практика"_s}));
    QCOMPARE(shown(m_editor->findChild<QListView *>(u"lstaud"_s)),
             QStringList({u"305"_s, u"101"_s}));
    // Nothing chosen, nothing to remove or rename.
    QVERIFY(!button("cmdremove")->isEnabled());
    QVERIFY(!button("cmdrename")->isEnabled());
    QVERIFY(button("cmdsort")->isEnabled());
    QCOMPARE(m_boxes->count(), 0);
}

void ListsEditorTest::removeAsksThenWrites_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("Да") << int(Boxes::Yes) << lines({algebra, chemistry});
    QTest::newRow("Нет") << int(Boxes::No) << lines({algebra, physicsTypo, chemistry});
}

void ListsEditorTest::removeAsksThenWrites()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, after);
    QListView *view = open("lstpr");
    view->setCurrentIndex(view->model()->index(1, 0));
    m_boxes->answer(answer);
    button("cmdremove")->click();

    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, u"Списки"_s);
    QCOMPARE(m_boxes->last().text, u"Удалить «Физикаа» из списка «Предметы»?"_s);
    QCOMPARE(m_boxes->last().buttons, int(Boxes::YesNo));
    QCOMPARE(m_folder->read(u"pr.txt"_s), after);
    QCOMPARE(shown(view).size(), answer == Boxes::Yes ? 2 : 3);
}

// A typo put right: the list's file changes, the week's lessons keep their text, and the
// prompt says so.
void ListsEditorTest::renameWritesTheListOnly()
{
    SampleWindow sample;
    QVERIFY(sample.start());
    const Week before = sample.window()->grid()->week();
    sample.dir()->write(u"pr.txt"_s, lines({algebra, physicsTypo, chemistry}));
    QListView *view = open("lstpr");
    view->setCurrentIndex(view->model()->index(1, 0));
    sample.boxes()->type(u"Физика"_s);
    button("cmdrename")->click();

    QCOMPARE(sample.boxes()->count(), 1);
    const Boxes::Call &prompt = sample.boxes()->last();
    QVERIFY(prompt.prompt);
    QCOMPARE(prompt.title, u"Списки"_s);
    QCOMPARE(prompt.defaultText, u"Физикаа"_s);
    QCOMPARE(prompt.text, u"Новое название для «Физикаа».\nЗанятия, уже внесённые в расписание, "
                          "останутся как были."_s);
    QCOMPARE(sample.dir()->read(u"pr.txt"_s), lines({algebra, physics, chemistry}));
    QCOMPARE(shown(view), QStringList({u"Алгебра"_s, u"Физика"_s, u"Химия"_s}));
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(sample.window()->grid()->week(), before);
}

void ListsEditorTest::renameRefusesAsPlusDoes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the name of another") << u"Химия"_s << u"Предмет «Химия» уже есть в списке."_s;
    QTest::newRow("empty") << QString() << u"Пустая строка не может быть предметом."_s;
    QTest::newRow("hyphens") << QString(88, u'-')
                             << u"Строка из одних дефисов не может быть предметом."_s;
}

void ListsEditorTest::renameRefusesAsPlusDoes()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QListView *view = open("lstpr");
    view->setCurrentIndex(view->model()->index(1, 0));
    m_boxes->type(typed);
    button("cmdrename")->click();

    QCOMPARE(m_boxes->count(), 2); // the prompt, then why it was refused
    QCOMPARE(m_boxes->last().text, reason);
    QCOMPARE(m_boxes->last().title, u"Списки"_s);
    QCOMPARE(m_folder->read(u"pr.txt"_s), lines({algebra, physicsTypo, chemistry}));
}

void ListsEditorTest::sortWritesInAlphabeticalOrder()
{
    QListView *view = open("lstaud");
    m_boxes->answer(Boxes::Yes);
    button("cmdsort")->click();
    QCOMPARE(m_boxes->last().text,
             u"Расположить список «Аудитории» по алфавиту? Прежний порядок не сохранится."_s);
    QCOMPARE(m_folder->read(u"aud.txt"_s), lines({"101", "305"}));
    QCOMPARE(shown(view), QStringList({u"101"_s, u"305"_s}));
}

void ListsEditorTest::unreadableListCannotChange()
{
    QVERIFY(QFile::remove(m_folder->file(u"tip.txt"_s)));
    QVERIFY(QDir(m_folder->path()).mkdir(u"tip.txt"_s));
    QListView *view = open("lsttip");
    QTRY_COMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, u"Списки"_s);
    QVERIFY2(m_boxes->last().text.contains(QDir::toNativeSeparators(m_folder->file(u"tip.txt"_s))),
             qPrintable(m_boxes->last().text));
    QCOMPARE(view->model()->rowCount(), 0);
    QVERIFY(!button("cmdsort")->isEnabled());
    // The other lists still change.
    auto *rooms = m_editor->findChild<QListView *>(u"lstaud"_s);
    m_editor->findChild<QTabWidget *>(u"tabs"_s)->setCurrentWidget(rooms);
    QVERIFY(button("cmdsort")->isEnabled());
}

void ListsEditorTest::editMenuOpensIt()
{
    SampleWindow sample;
    QVERIFY(sample.start());
    auto *item = sample.window()->findChild<QAction *>(u"mnulists"_s);
    QVERIFY(item);
    QCOMPARE(item->text(), u"Списки…"_s);
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        QCOMPARE(box->objectName(), u"frmlists"_s);
        QCOMPARE(shown(box->findChild<QListView *>(u"lstaud"_s)).isEmpty(), false);
        box->findChild<QPushButton *>(u"cmdclose"_s)->click();
    });
    item->trigger();
    QVERIFY(looked);
}

QTEST_MAIN(ListsEditorTest)
#include "tst_listseditor.moc"
