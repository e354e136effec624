// The keys of the timetable window's commands as the user presses them: the desktop's standard
// keys for each command beside the keys it always had, the first of them shown in the menu,
// and every key running exactly one command.
#include "support/SampleWindow.h"

#include "timetable/FlexGrid.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

class tst_keys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandHasTheDesktopsKeysAndItsOwn_data();
    void commandHasTheDesktopsKeysAndItsOwn();
    void everyKeyRunsOneCommand();

private:
    QAction *action(const QString &name) const
    {
        return m_sample->window()->findChild<QAction *>(name);
    }

    std::unique_ptr<SampleWindow> m_sample;
};

void tst_keys::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void tst_keys::cleanup()
{
    m_sample.reset();
}

void tst_keys::commandHasTheDesktopsKeysAndItsOwn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("standard");
    QTest::addColumn<QList<QKeySequence>>("own"); // the keys it always had

    const auto keys = [](std::initializer_list<const char *> texts) {
        QList<QKeySequence> list;
        for (const char *text : texts)
            list.append(QKeySequence(QLatin1String(text)));
        return list;
    };
    QTest::newRow("undo") << u"mnuundo"_s << int(QKeySequence::Undo) << keys({"Ctrl+Z"});
    QTest::newRow("redo") << u"mnuredo"_s << int(QKeySequence::Redo)
                          << keys({"Ctrl+Shift+Z", "Ctrl+Y"});
    QTest::newRow("cut") << u"mnucut"_s << int(QKeySequence::Cut) << keys({"Ctrl+X"});
    QTest::newRow("copy") << u"mnucopy"_s << int(QKeySequence::Copy) << keys({"Ctrl+C"});
    QTest::newRow("paste") << u"mnupaste"_s << int(QKeySequence::Paste) << keys({"Ctrl+V"});
    QTest::newRow("delete") << u"mnudelete"_s << int(QKeySequence::Delete)
                            << keys({"Del", "Backspace"});
    QTest::newRow("open a folder")
        << u"mnuopenfolder"_s << int(QKeySequence::Open) << keys({"Ctrl+O"});
    QTest::newRow("quit") << u"mnuend"_s << int(QKeySequence::Quit) << keys({"Ctrl+Q"});
    QTest::newRow("print") << u"mnuprint"_s << int(QKeySequence::Print) << keys({});
    QTest::newRow("save") << u"mnusave"_s << int(QKeySequence::Save) << keys({});
}

void tst_keys::commandHasTheDesktopsKeysAndItsOwn()
{
    QFETCH(QString, name);
    QFETCH(int, standard);
    QFETCH(QList<QKeySequence>, own);
    QAction *command = action(name);
    QVERIFY(command);
    const QList<QKeySequence> desktops =
        QKeySequence::keyBindings(QKeySequence::StandardKey(standard));
    const QList<QKeySequence> keys = command->shortcuts();

    for (const QKeySequence &key : desktops + own)
        QVERIFY2(keys.contains(key), qPrintable(key.toString() + u" is not among its keys"_s));
    for (const QKeySequence &key : keys)
        QVERIFY2(keys.count(key) == 1, qPrintable(key.toString() + u" is given twice"_s));
    QCOMPARE(keys.size(), QSet<QKeySequence>(desktops.begin(), desktops.end())
                                  .unite(QSet<QKeySequence>(own.begin(), own.end()))
                                  .size());
    // The menu shows the first: the desktop's own, where the desktop has one.
    QCOMPARE(command->shortcut(), desktops.isEmpty() ? own.value(0) : desktops.first());
}

void tst_keys::everyKeyRunsOneCommand()
{
    frmzorvel *window = m_sample->window();
    window->grid()->setFocus();
    QTRY_VERIFY(window->grid()->hasFocus());
    // Only which command a key reaches is looked at here: nothing runs, and every command
    // takes its keys, as if each could run now.
    QList<QAction *> commands;
    QList<QKeySequence> keys;
    for (QAction *command : window->findChildren<QAction *>()) {
        if (command->shortcuts().isEmpty())
            continue;
        disconnect(command, &QAction::triggered, nullptr, nullptr);
        command->setEnabled(true);
        commands.append(command);
        keys += command->shortcuts();
    }
    // Save, quit, the file menu's new, open and print, the edit menu's six at least.
    QVERIFY(commands.size() >= 11);

    for (const QKeySequence &key : std::as_const(keys)) {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QStringList owners;
        for (QAction *command : std::as_const(commands)) {
            spies.push_back(std::make_unique<QSignalSpy>(command, &QAction::triggered));
            if (command->shortcuts().contains(key))
                owners.append(command->objectName());
        }
        QTest::keySequence(window, key);
        QStringList ran;
        for (std::size_t i = 0; i < spies.size(); ++i) {
            for (qsizetype n = 0; n < spies[i]->count(); ++n)
                ran.append(commands.at(qsizetype(i))->objectName());
        }
        // A key claimed twice would run neither command.
        QVERIFY2(owners.size() == 1,
                 qPrintable(key.toString() + u" belongs to "_s + owners.join(u", ")));
        QVERIFY2(ran == owners, qPrintable(key.toString() + u" ran "_s + ran.join(u", ")));
    }
}

QTEST_MAIN(tst_keys)
#include "tst_keys.moc"
