// The command line: the folder argument, help, version and usage errors, read by the parser and
// by the real program.
#include "app/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheArguments_data();
    void readsTheArguments();
    void helpNamesEveryOptionInRussian();
    void programAnswersWithItsExitCode_data();
    void programAnswersWithItsExitCode();

private:
    QTemporaryDir m_root; // holds "groups/group 1", "-odd" and the file "plain.txt"
};

void CommandLineTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("groups/group 1")));
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("-odd")));
    QFile plain(m_root.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
}

void CommandLineTest::readsTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name; "@" is the root
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("folder"); // expected, "@" is the root
    QTest::addColumn<QString>("text");   // expected exactly, "@" is the root

    const int run = int(CommandLine::Action::Run);
    const int print = int(CommandLine::Action::Print);
    const int usage = int(CommandLine::Action::UsageError);
    const int folderError = int(CommandLine::Action::FolderError);
    const QString help = QStringLiteral("\nСправка: zorvel --help\n");
    const QString group = QStringLiteral("@/groups/group 1");

    QTest::newRow("nothing: the current folder") << QStringList() << run << QString() << QString();
    QTest::newRow("absolute") << QStringList{group} << run << group << QString();
    QTest::newRow("relative") << QStringList{QStringLiteral("groups/group 1")} << run << group
                              << QString();
    QTest::newRow("relative, not clean")
        << QStringList{QStringLiteral("./groups/../groups/group 1/")} << run << group << QString();
    QTest::newRow("dash after --") << QStringList{QStringLiteral("--"), QStringLiteral("-odd")}
                                   << run << QStringLiteral("@/-odd") << QString();
    QTest::newRow("missing") << QStringList{QStringLiteral("nowhere")} << folderError
                             << QStringLiteral("@/nowhere")
                             << QStringLiteral("Папка «@/nowhere» не найдена.");
    QTest::newRow("a file") << QStringList{QStringLiteral("plain.txt")} << folderError
                            << QStringLiteral("@/plain.txt")
                            << QStringLiteral("«@/plain.txt» — не папка.");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << print << QString()
                               << QStringLiteral("Зорвел 0.1.0\n");
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << print << QString()
                        << QStringLiteral("Зорвел 0.1.0\n");
    QTest::newRow("help before a missing folder")
        << QStringList{QStringLiteral("nowhere"), QStringLiteral("-h")} << print << QString()
        << CommandLine::helpText();
    QTest::newRow("unknown long option")
        << QStringList{QStringLiteral("--bogus")} << usage << QString()
        << QStringLiteral("Неизвестный параметр «--bogus».") + help;
    QTest::newRow("unknown short option")
        << QStringList{QStringLiteral("-x"), group} << usage << QString()
        << QStringLiteral("Неизвестный параметр «-x».") + help;
    QTest::newRow("a value for a switch")
        << QStringList{QStringLiteral("--version=2")} << usage << QString()
        << QStringLiteral("Параметр «--version» не принимает значения.") + help;
    QTest::newRow("two folders")
        << QStringList{group, QStringLiteral("groups")} << usage << QString()
        << QStringLiteral("Лишний аргумент «groups»: папка указывается одна.") + help;
    QTest::newRow("empty folder name") << QStringList{QString()} << usage << QString()
                                       << QStringLiteral("Имя папки пустое.") + help;
}

void CommandLineTest::readsTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    const QString root = m_root.path();
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), root);
    arguments.prepend(QStringLiteral("zorvel"));

    const CommandLine::Parsed parsed = CommandLine::parse(arguments, root);
    QCOMPARE(int(parsed.action), action);
    if (parsed.action != CommandLine::Action::Print)
        QCOMPARE(parsed.folder, folder.replace(QLatin1Char('@'), root));
    QCOMPARE(parsed.text, text.replace(QLatin1Char('@'), root));
}

void CommandLineTest::helpNamesEveryOptionInRussian()
{
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(QStringLiteral("Использование: zorvel [ПАРАМЕТРЫ] [ПАПКА]\n")));
    for (const char *option : {"  -h, --help  ", "  -v, --version  "})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    // Nothing of Qt's own English help.
    for (const char *english : {"Usage", "Options", "Arguments", "Displays"})
        QVERIFY2(!help.contains(QLatin1String(english)), english);
}

void CommandLineTest::programAnswersWithItsExitCode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display"); // false: no display at all, and the usual platform
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the start of standard output
    QTest::addColumn<QString>("err"); // the start of standard error

    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << true << 0
                            << QStringLiteral("Использование: zorvel") << QString();
    QTest::newRow("--help needs no display")
        << QStringList{QStringLiteral("--help")} << false << 0
        << QStringLiteral("Использование: zorvel") << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << false << 0
                               << QStringLiteral("Зорвел 0.1.0\n") << QString();
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << false << 2 << QString()
        << QStringLiteral("zorvel: Неизвестный параметр «--bogus».\nСправка: zorvel --help\n");
}

void CommandLineTest::programAnswersWithItsExitCode()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(m_root.path());
    program.start(QStringLiteral(ZORVEL_BINARY), arguments);
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr == err, qPrintable(stdErr));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
