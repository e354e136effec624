// The command line: the folder argument, the export, the room check, help, version and usage
// errors, read by the parser and by the real program.
#include "app/CommandLine.h"
#include "colours/SubjectPalette.h"
#include "settings/GroupSettings.h"
#include "support/GroupFixture.h"
#include "support/MountedFolder.h"
#include "support/ScratchFolder.h"
#include "timetable/TimetableFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheArguments_data();
    void readsTheArguments();
    void readsTheExportRequest_data();
    void readsTheExportRequest();
    void readsTheCalendarOptions_data();
    void readsTheCalendarOptions();
    void helpNamesEveryOptionInRussian();
    void programAnswersWithItsExitCode_data();
    void programAnswersWithItsExitCode();
    void exportsWithoutAWindow_data();
    void exportsWithoutAWindow();
    void exportsEitherWeek_data();
    void exportsEitherWeek();
    void movedGroupKeepsItsEvents();
    void calendarTakesTheGroupsTerm_data();
    void calendarTakesTheGroupsTerm();
    void readOnlyGroupExportsAndSaysWhatItCannotCancel();
    void readsTheRoomCheck();
    void checksRoomsWithoutAWindow_data();
    void checksRoomsWithoutAWindow();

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
                            << QStringLiteral("«@/plain.txt» не является папкой.");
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

void CommandLineTest::readsTheExportRequest_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file"); // expected, "@" is the root
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text"); // the reason, before the line naming the help

    const int exporting = int(CommandLine::Action::Export);
    const int usage = int(CommandLine::Action::UsageError);
    const QString group = u"@/groups/group 1"_s;

    QTest::newRow("relative file, current folder")
        << QStringList{u"--export"_s, u"out/Неделя.CSV"_s} << exporting << u"@/out/Неделя.CSV"_s
        << QString() << QString() << QString() << QString();
    QTest::newRow("file and folder")
        << QStringList{u"groups/group 1"_s, u"--export=/tmp/a.pdf"_s} << exporting
        << u"/tmp/a.pdf"_s << group << QString() << QString() << QString();
    QTest::newRow("a term for a calendar")
        << QStringList{u"--export"_s,   u"a.ics"_s, u"--from"_s,
                       u"2026-09-01"_s, u"--to"_s,  u"2026-09-01"_s}
        << exporting << u"@/a.ics"_s << QString() << u"2026-09-01"_s << u"2026-09-01"_s
        << QString();
    QTest::newRow("unknown extension")
        << QStringList{u"--export"_s, u"a.docx"_s} << usage << QString() << QString() << QString()
        << QString()
        << u"Неизвестный формат файла «a.docx»: имя должно оканчиваться на .pdf, .png, .ics, "
           ".html, .csv или .xlsx."_s;
    QTest::newRow("no file name") << QStringList{u"--export"_s} << usage << QString() << QString()
                                  << QString() << QString()
                                  << u"Параметру «--export» нужно значение ФАЙЛ."_s;
    QTest::newRow("a day not as YYYY-MM-DD")
        << QStringList{u"--export"_s,  u"a.ics"_s, u"--from"_s,
                       u"1.09.2026"_s, u"--to"_s,  u"2026-12-30"_s}
        << usage << QString() << QString() << QString() << QString()
        << u"«1.09.2026» в параметре --from — не дата в виде ГГГГ-ММ-ДД."_s;
    QTest::newRow("no such day") << QStringList{u"--export"_s,   u"a.ics"_s, u"--from"_s,
                                                u"2026-09-01"_s, u"--to"_s,  u"2026-02-30"_s}
                                 << usage << QString() << QString() << QString() << QString()
                                 << u"«2026-02-30» в параметре --to — не дата в виде ГГГГ-ММ-ДД."_s;
    QTest::newRow("--from after --to")
        << QStringList{u"--export"_s,   u"a.ics"_s, u"--from"_s,
                       u"2026-09-02"_s, u"--to"_s,  u"2026-09-01"_s}
        << usage << QString() << QString() << QString() << QString()
        << u"Первый день семестра (--from 2026-09-02) позже последнего (--to 2026-09-01)."_s;
    QTest::newRow("--from alone") << QStringList{u"--export"_s, u"a.ics"_s, u"--from"_s,
                                                 u"2026-09-01"_s}
                                  << usage << QString() << QString() << QString() << QString()
                                  << u"Параметры --from и --to задаются вместе."_s;
    QTest::newRow("a term without --export")
        << QStringList{u"--from"_s, u"2026-09-01"_s, u"--to"_s, u"2026-12-30"_s} << usage
        << QString() << QString() << QString() << QString()
        << u"Параметры --from и --to действуют только с --export."_s;
    QTest::newRow("a term for a table")
        << QStringList{u"--export"_s,   u"a.csv"_s, u"--from"_s,
                       u"2026-09-01"_s, u"--to"_s,  u"2026-12-30"_s}
        << usage << QString() << QString() << QString() << QString()
        << u"Параметры --from и --to задают семестр только для календаря (.ics)."_s;
    QTest::newRow("two exports") << QStringList{u"--export"_s, u"a.csv"_s, u"--export"_s,
                                                u"b.html"_s}
                                 << usage << QString() << QString() << QString() << QString()
                                 << u"Параметр «--export» указан больше одного раза."_s;
    QTest::newRow("--from twice") << QStringList{u"--export"_s,   u"a.ics"_s,     u"--from"_s,
                                                 u"2026-09-01"_s, u"--from"_s,    u"2026-09-08"_s,
                                                 u"--to"_s,       u"2026-12-30"_s}
                                  << usage << QString() << QString() << QString() << QString()
                                  << u"Параметр «--from» указан больше одного раза."_s;
    QTest::newRow("a missing folder")
        << QStringList{u"--export"_s, u"a.csv"_s, u"nowhere"_s}
        << int(CommandLine::Action::FolderError) << u"@/a.csv"_s << u"@/nowhere"_s << QString()
        << QString() << u"Папка «@/nowhere» не найдена."_s;
}

void CommandLineTest::readsTheExportRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, text);
    const QString root = m_root.path();
    arguments.prepend(u"zorvel"_s);

    const CommandLine::Parsed parsed = CommandLine::parse(arguments, root);
    QCOMPARE(int(parsed.action), action);
    if (parsed.action == CommandLine::Action::UsageError) {
        QCOMPARE(parsed.text, text + u"\nСправка: zorvel --help\n"_s);
        return;
    }
    QCOMPARE(parsed.exportFile, file.replace(QLatin1Char('@'), root));
    QCOMPARE(parsed.folder, folder.replace(QLatin1Char('@'), root));
    QCOMPARE(parsed.from, QDate::fromString(from, Qt::ISODate));
    QCOMPARE(parsed.to, QDate::fromString(to, Qt::ISODate));
    QCOMPARE(parsed.text, text.replace(QLatin1Char('@'), root));
}

void CommandLineTest::readsTheCalendarOptions_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("noHolidays");
    QTest::addColumn<QString>("text"); // the reason of a usage error, before the help's line

    QTest::newRow("neither") << QStringList{u"--export"_s, u"a.ics"_s} << QString() << false
                             << QString();
    QTest::newRow("a zone and no holidays")
        << QStringList{u"--export"_s, u"a.ics"_s, u"--tz"_s, u"Asia/Yekaterinburg"_s,
                       u"--no-holidays"_s}
        << u"Asia/Yekaterinburg"_s << true << QString();
    QTest::newRow("UTC") << QStringList{u"--export"_s, u"a.ics"_s, u"--tz=UTC"_s} << u"UTC"_s
                         << false << QString();
    QTest::newRow("an unknown zone")
        << QStringList{u"--export"_s, u"a.ics"_s, u"--tz"_s, u"Europe/Moskva"_s} << QString()
        << false
        << u"Неизвестный часовой пояс «Europe/Moskva» в параметре --tz: пояс указывается по базе "
           "часовых поясов, например Europe/Moscow или Asia/Yekaterinburg."_s;
    QTest::newRow("a rule of TZ's own is no zone")
        << QStringList{u"--export"_s, u"a.ics"_s, u"--tz"_s, u"MSK-3"_s} << QString() << false
        << u"Неизвестный часовой пояс «MSK-3» в параметре --tz: пояс указывается по базе "
           "часовых поясов, например Europe/Moscow или Asia/Yekaterinburg."_s;
    QTest::newRow("a zone for a page")
        << QStringList{u"--export"_s, u"a.html"_s, u"--tz"_s, u"Europe/Moscow"_s} << QString()
        << false << u"Параметр --tz действует только для календаря (.ics)."_s;
    QTest::newRow("no holidays without --export")
        << QStringList{u"--no-holidays"_s} << QString() << false
        << u"Параметр --no-holidays действует только с --export."_s;
    QTest::newRow("--tz twice") << QStringList{u"--export"_s, u"a.ics"_s, u"--tz"_s,
                                               u"UTC"_s,      u"--tz"_s,  u"Europe/Moscow"_s}
                                << QString() << false
                                << u"Параметр «--tz» указан больше одного раза."_s;
}

void CommandLineTest::readsTheCalendarOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, zone);
    QFETCH(bool, noHolidays);
    QFETCH(QString, text);
    arguments.prepend(u"zorvel"_s);

    const CommandLine::Parsed parsed = CommandLine::parse(arguments, m_root.path());
    if (!text.isEmpty()) {
        QCOMPARE(int(parsed.action), int(CommandLine::Action::UsageError));
        QCOMPARE(parsed.exitCode(), int(CommandLine::UsageFailure));
        QCOMPARE(parsed.text, text + u"\nСправка: zorvel --help\n"_s);
        return;
    }
    QCOMPARE(int(parsed.action), int(CommandLine::Action::Export));
    QCOMPARE(QString::fromLatin1(parsed.zone), zone);
    QCOMPARE(parsed.noHolidays, noHolidays);
}

void CommandLineTest::helpNamesEveryOptionInRussian()
{
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(
        u"Использование: zorvel [ПАПКА]\n"
        "               zorvel --export ФАЙЛ [--from ГГГГ-ММ-ДД --to ГГГГ-ММ-ДД] [--tz ПОЯС]\n"
        "                      [--no-holidays] [ПАПКА]\n"
        "               zorvel --export ФАЙЛ --week 1|2 [ПАПКА]\n"
        "               zorvel --check-rooms [ПАПКА…]\n"_s));
    for (const char *option : {"  -h, --help  ", "  -v, --version  ", "  --export ФАЙЛ  ",
                               "  --from ГГГГ-ММ-ДД  ", "  --to ГГГГ-ММ-ДД  ", "  --tz ПОЯС  ",
                               "  --no-holidays  ", "  --week 1|2  ", "Коды завершения"})
        QVERIFY2(help.contains(QString::fromUtf8(option)), option);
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
    // Without a display there is no box to show: the reason on standard error is all.
    QTest::newRow("a missing folder needs no display")
        << QStringList{QStringLiteral("nowhere")} << false << 1 << QString()
        << QStringLiteral("zorvel: Папка «%1» не найдена.\n")
               .arg(QDir::toNativeSeparators(
                   QDir(m_root.path()).filePath(QStringLiteral("nowhere"))));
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

namespace {

// The folders an export reads, under `root`: a group with the sample week, and the ways a
// week can fail to be read or exported.
void makeGroups(const QString &root)
{
    QDir dir(root);
    for (const char *name : {"группа", "пустая", "нечитаемая/file.txt", "без занятий", "короткая",
                             "с запятой", "без времени", "папка.csv", "out"})
        QVERIFY(dir.mkpath(QString::fromUtf8(name)));
    ScratchFolder::copySample(dir.filePath(u"группа"_s));
    Week untimed = TimetableFile::load(dir.filePath(u"группа/file.txt"_s))->week;
    untimed.setText(1, 1, u"утром"_s); // the first slot: its lessons go, and runs from it
    QVERIFY(
        TimetableFile::save(dir.filePath(u"без времени/file.txt"_s), untimed, TextEncoding::Cp1251)
            .ok());
    QVERIFY(TimetableFile::save(dir.filePath(u"без занятий/file.txt"_s), Week::newTimetable(),
                                TextEncoding::Cp1251)
                .ok());
    QFile shortFile(dir.filePath(u"короткая/file.txt"_s));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("\r\n1\r\n2\r\n");
    // 112 lines, one of them with a comma that the item rules would split.
    QByteArray lines;
    for (int i = 0; i < 112; ++i)
        lines += i == 20 ? QByteArray("Химия, лекция\r\n") : QByteArray::number(i) + "\r\n";
    QFile commaFile(dir.filePath(u"с запятой/file.txt"_s));
    QVERIFY(commaFile.open(QIODevice::WriteOnly));
    commaFile.write(lines);
    QFile plain(dir.filePath(u"plain.txt"_s));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    // Links in the group to its own files, one of them not there yet.
    QVERIFY(QFile::link(u"file.txt"_s, dir.filePath(u"группа/ссылка.csv"_s)));
    QVERIFY(QFile::link(u"file.txt"_s, dir.filePath(u"группа/ссылка.xlsx"_s)));
    QVERIFY(QFile::link(u"file2.txt"_s, dir.filePath(u"группа/вторая.pdf"_s)));
    // The sample week and two lines typed after it.
    QVERIFY(dir.mkpath(u"длинная"_s));
    ScratchFolder::copySample(dir.filePath(u"длинная"_s));
    QFile longFile(dir.filePath(u"длинная/file.txt"_s));
    QVERIFY(longFile.open(QIODevice::Append));
    longFile.write("ещё\r\nи ещё\r\n");
    // A group of two weeks: its знаменатель has chemistry where the числитель has none.
    QVERIFY(dir.mkpath(u"две недели"_s));
    ScratchFolder::copySample(dir.filePath(u"две недели"_s));
    Week second = TimetableFile::load(dir.filePath(u"две недели/file.txt"_s))->week;
    second.setText(14, 6, u"Химия - лаб."_s);
    QVERIFY(
        TimetableFile::save(dir.filePath(u"две недели/file2.txt"_s), second, TextEncoding::Cp1251)
            .ok());
    QFile weeks(dir.filePath(u"две недели/zorvel.ini"_s));
    QVERIFY(weeks.open(QIODevice::WriteOnly));
    weeks.write("[weeks]\ntwo=true\n");
}

// Every file and folder under `root`, with the bytes of each file.
QMap<QString, QByteArray> everything(const QString &root)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found.insert(path, it.fileInfo().isFile() && file.open(QIODevice::ReadOnly)
                               ? file.readAll()
                               : QByteArray("<folder>"));
    }
    return found;
}

} // namespace

void CommandLineTest::exportsWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("from"); // the folder it is started in, under the root
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("file");    // the file written, under the root; "": none at all
    QTest::addColumn<QString>("summary"); // what the format's own tools read in it
    QTest::addColumn<QString>("err");     // in the messages; "": no message

    const QString group = u"группа"_s;
    QTest::newRow("pdf") << QStringList{u"--export"_s, u"Неделя.pdf"_s, group} << u"."_s << 0
                         << u"Неделя.pdf"_s << u"pdf pages 1, Понедельник yes"_s << QString();
    QTest::newRow("png") << QStringList{u"--export"_s, u"out/week.PNG"_s, group} << u"."_s << 0
                         << u"out/week.PNG"_s << u"png 2339x1654"_s << QString();
    QTest::newRow("ics with its term")
        << QStringList{u"--export"_s, u"week.ics"_s,   u"--from"_s, u"2026-09-01"_s,
                       u"--to"_s,     u"2026-12-30"_s, group}
        << u"."_s << 0 << u"week.ics"_s
        << u"ics events 12, until 2026-12-30, zone Europe/Moscow, days off 1"_s << QString();
    QTest::newRow("ics with the usual term, said")
        << QStringList{u"--export"_s, u"week.ics"_s, group} << u"."_s << 0 << u"week.ics"_s
        << QString() << u"zorvel: Семестр не задан: календарь с "_s;
    QTest::newRow("html") << QStringList{u"--export"_s, u"week.html"_s, group} << u"."_s << 0
                          << u"week.html"_s << u"html tables 1, rows 7, scripts 0"_s << QString();
    // The sample's eight subjects in their colours, Monday's first lesson in its own.
    const Week sample = TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
    const std::optional<Rgb> mathematics =
        SubjectPalette::colourOf(SubjectPalette::assign(sample), sample.lesson(1, 1).subjectCell());
    QVERIFY(mathematics);
    QTest::newRow("xlsx") << QStringList{u"--export"_s, u"week.xlsx"_s, group} << u"."_s << 0
                          << u"week.xlsx"_s
                          << u"xlsx sheets Расписание, merged 4, fills 8, C2 #%1"_s.arg(
                                 mathematics->value, 6, 16, QLatin1Char('0'))
                          << QString();
    QTest::newRow("csv from the current folder")
        << QStringList{u"--export"_s, u"../week.csv"_s} << group << 0 << u"week.csv"_s
        << u"csv 7 x 16"_s << QString();
    QTest::newRow("a short file.txt is said, and exported")
        << QStringList{u"--export"_s, u"week.csv"_s, u"короткая"_s} << u"."_s << 0 << u"week.csv"_s
        << u"csv 7 x 16"_s << u"неполный: прочитано строк 3 из 112"_s;
    QTest::newRow("a comma in a cell is said, and exported")
        << QStringList{u"--export"_s, u"week.csv"_s, u"с запятой"_s} << u"."_s << 0 << u"week.csv"_s
        << u"csv 7 x 16"_s
        << u"zorvel: В файле расписания «@/с запятой/file.txt» запятая стоит в клетке"_s;
    QTest::newRow("slots of unreadable times are said, and left out")
        << QStringList{u"--export"_s, u"week.ics"_s,   u"--from"_s,     u"2026-09-01"_s,
                       u"--to"_s,     u"2026-12-30"_s, u"без времени"_s}
        << u"."_s << 0 << u"week.ics"_s
        << u"ics events 7, until 2026-12-30, zone Europe/Moscow, days off 1"_s
        << u"zorvel: Не удалось прочитать время этих пар, в календарь они не попали:\n"
           "«Понедельник», 1 пара: время «утром»"_s;
    QTest::newRow("unknown extension")
        << QStringList{u"--export"_s, u"week.odt"_s, group} << u"."_s << 2 << QString() << QString()
        << u"zorvel: Неизвестный формат файла «week.odt»"_s;
    QTest::newRow("two exports: neither is written")
        << QStringList{u"--export"_s, u"a.csv"_s, u"--export"_s, u"b.html"_s, group} << u"."_s << 2
        << QString() << QString() << u"zorvel: Параметр «--export» указан больше одного раза."_s;
    QTest::newRow("a day not as YYYY-MM-DD")
        << QStringList{u"--export"_s,   u"week.ics"_s, u"--from"_s,
                       u"01.09.2026"_s, u"--to"_s,     u"2026-12-30"_s}
        << u"."_s << 2 << QString() << QString() << u"не дата в виде ГГГГ-ММ-ДД"_s;
    QTest::newRow("no such folder")
        << QStringList{u"--export"_s, u"week.csv"_s, u"нет"_s} << u"."_s << 1 << QString()
        << QString() << u"zorvel: Папка «@/нет» не найдена."_s;
    QTest::newRow("no file.txt") << QStringList{u"--export"_s, u"week.csv"_s, u"пустая"_s} << u"."_s
                                 << 1 << QString() << QString()
                                 << u"zorvel: Файл расписания «@/пустая/file.txt» не найден."_s;
    QTest::newRow("file.txt unreadable")
        << QStringList{u"--export"_s, u"week.csv"_s, u"нечитаемая"_s} << u"."_s << 1 << QString()
        << QString() << u"@/нечитаемая/file.txt"_s;
    QTest::newRow("a calendar of an empty week")
        << QStringList{u"--export"_s, u"week.ics"_s, u"без занятий"_s} << u"."_s << 1 << QString()
        << QString() << u"zorvel: В расписании нет ни одной пары: календарь не создан."_s;
    QTest::newRow("onto a folder") << QStringList{u"--export"_s, u"папка.csv"_s, group} << u"."_s
                                   << 1 << QString() << QString() << u"«@/папка.csv»"_s;
    QTest::newRow("lines after the last cell are said, and left out")
        << QStringList{u"--export"_s, u"week.csv"_s, u"длинная"_s} << u"."_s << 0 << u"week.csv"_s
        << u"csv 7 x 16"_s
        << u"zorvel: Файл расписания «@/длинная/file.txt» содержит 2 лишние строки после 112-й"_s;
    QTest::newRow("onto a link to file.txt")
        << QStringList{u"--export"_s, u"группа/ссылка.csv"_s, group} << u"."_s << 1 << QString()
        << QString()
        << u"zorvel: Не удалось сохранить файл «@/группа/ссылка.csv»: он ведёт к файлу самой "
           "группы «@/группа/file.txt», экспорт не может его заменить."_s;
    QTest::newRow("a workbook onto a link to file.txt")
        << QStringList{u"--export"_s, u"группа/ссылка.xlsx"_s, group} << u"."_s << 1 << QString()
        << QString()
        << u"zorvel: Не удалось сохранить файл «@/группа/ссылка.xlsx»: он ведёт к файлу самой "
           "группы «@/группа/file.txt», экспорт не может его заменить."_s;
    QTest::newRow("onto a link to the second week, not there yet")
        << QStringList{u"--export"_s, u"вторая.pdf"_s} << group << 1 << QString() << QString()
        << u"«@/группа/file2.txt», экспорт не может его заменить."_s;
    QTest::newRow("under a regular file")
        << QStringList{u"--export"_s, u"plain.txt/week.csv"_s, group} << u"."_s << 1 << QString()
        << QString() << u"«@/plain.txt/week.csv»"_s;
    QTest::newRow("--week 2 of two weeks")
        << QStringList{u"--export"_s, u"week.html"_s, u"--week"_s, u"2"_s, u"две недели"_s}
        << u"."_s << 0 << u"week.html"_s << u"html tables 1, rows 7, scripts 0"_s << QString();
    // Without --week a group of two exports both weeks.
    const QString two = u"две недели"_s;
    QTest::newRow("both weeks on one page")
        << QStringList{u"--export"_s, u"week.html"_s, two} << u"."_s << 0 << u"week.html"_s
        << u"html tables 1, rows 13, scripts 0"_s << QString();
    QTest::newRow("both weeks in one table")
        << QStringList{u"--export"_s, u"week.csv"_s, two} << u"."_s << 0 << u"week.csv"_s
        << u"csv 17 x 16"_s << QString();
    QTest::newRow("both weeks in a workbook")
        << QStringList{u"--export"_s, u"week.xlsx"_s, two} << u"."_s << 0 << u"week.xlsx"_s
        << u"xlsx sheets Числитель, Знаменатель, merged 4, fills 8, C2 #%1"_s.arg(
               mathematics->value, 6, 16, QLatin1Char('0'))
        << QString();
    QTest::newRow("both weeks on paper")
        << QStringList{u"--export"_s, u"week.pdf"_s, two} << u"."_s << 0 << u"week.pdf"_s
        << u"pdf pages 1, Понедельник yes"_s << QString();
    QTest::newRow("--week 1 of two weeks")
        << QStringList{u"--export"_s, u"week.csv"_s, u"--week"_s, u"1"_s, two} << u"."_s << 0
        << u"week.csv"_s << u"csv 7 x 16"_s << QString();
    QTest::newRow("--week 2 of one week")
        << QStringList{u"--export"_s, u"week.csv"_s, u"--week"_s, u"2"_s, group} << u"."_s << 1
        << QString() << QString() << u"zorvel: У группы одна неделя."_s;
    QTest::newRow("--week 3") << QStringList{u"--export"_s, u"week.csv"_s, u"--week"_s, u"3"_s,
                                             group}
                              << u"."_s << 2 << QString() << QString()
                              << u"zorvel: Параметр --week принимает 1 (числитель) или 2"_s;
    QTest::newRow("--week with a calendar")
        << QStringList{u"--export"_s, u"week.ics"_s, u"--week=1"_s, group} << u"."_s << 2
        << QString() << QString() << u"zorvel: Параметр --week не действует для календаря"_s;
}

// Each week of a group of two on its own: the CSV of the знаменатель holds its lesson.
void CommandLineTest::exportsEitherWeek_data()
{
    QTest::addColumn<QString>("week");
    QTest::addColumn<bool>("chemistry");
    QTest::newRow("1: the числитель") << u"1"_s << false;
    QTest::newRow("2: the знаменатель") << u"2"_s << true;
}

void CommandLineTest::exportsEitherWeek()
{
    QFETCH(QString, week);
    QFETCH(bool, chemistry);
    QTemporaryDir scratch;
    const QString root = QDir(scratch.path()).canonicalPath();
    makeGroups(root);
    QProcess program;
    program.setWorkingDirectory(root);
    program.start(QStringLiteral(ZORVEL_BINARY),
                  {u"--export"_s, u"week.csv"_s, u"--week"_s, week, u"две недели"_s});
    QVERIFY(program.waitForFinished());
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    QFile csv(QDir(root).filePath(u"week.csv"_s));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(csv.readAll()).contains(u"Химия - лаб."_s), chemistry);
}

void CommandLineTest::exportsWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, from);
    QFETCH(int, exitCode);
    QFETCH(QString, file);
    QFETCH(QString, summary);
    QFETCH(QString, err);
    QTemporaryDir scratch;
    const QString root = QDir(scratch.path()).canonicalPath();
    makeGroups(root);
    const QMap<QString, QByteArray> before = everything(root);

    // No display at all, and no platform chosen: the program picks its own.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    environment.insert(u"TZ"_s, u"Europe/Moscow"_s); // a calendar's zone, so nothing is said
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QDir(root).filePath(from));
    program.start(QStringLiteral(ZORVEL_BINARY), arguments);
    QVERIFY(program.waitForFinished());
    const QString messages = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitCode, qPrintable(messages));
    if (err.isEmpty())
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    else
        QVERIFY2(messages.contains(err.replace(QLatin1Char('@'), root)), qPrintable(messages));
    QVERIFY(program.readAllStandardOutput().isEmpty());

    // Only the export was written: file.txt and the rest are as they were. A calendar gives its
    // group (the last argument) an id, which the group's settings keep with what it wrote.
    QMap<QString, QByteArray> after = everything(root);
    if (!file.isEmpty()) {
        const QString written = QDir(root).filePath(file);
        QVERIFY2(after.remove(written) == 1, qPrintable(written));
        if (file.endsWith(u".ics"_s)) {
            const QString settings =
                QDir(QDir(root).filePath(from)).filePath(arguments.last() + u"/zorvel.ini"_s);
            const QString kept = QString::fromUtf8(after.take(QDir::cleanPath(settings)));
            static const QRegularExpression id(u"(^|\n)\\[group\\]\nid=[0-9a-f-]{36}\n(\n|$)"_s);
            QVERIFY2(id.match(kept).hasMatch(), qPrintable(kept));
            // "… events N, …" when a summary is checked; without one, no count to compare.
            const QString count = summary.section(u' ', 2, 2);
            const QString events = count.isEmpty() ? QString() : count.chopped(1);
            QVERIFY2(kept.contains(u"[calendar]\n"_s) &&
                         (events.isEmpty() || kept.count(u"@zorvel="_s) == events.toInt()),
                     qPrintable(kept));
        }
        if (!summary.isEmpty()) {
            QProcess reader;
            reader.start(u"/usr/bin/python3"_s,
                         {QStringLiteral(ZORVEL_PYTHON_DIR "/export_summary.py"), written});
            QVERIFY(reader.waitForFinished());
            QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
            QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), summary);
        }
    }
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
}

namespace {

// Runs the program in `folder` to export its group's calendar to `file`; true when it did.
bool exportCalendar(const QString &folder, const QString &file)
{
    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(ZORVEL_BINARY),
                  {u"--export"_s, file, u"--from"_s, u"2026-09-01"_s, u"--to"_s, u"2026-12-30"_s});
    return program.waitForFinished() && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

// "events N, same M": what importing `second` over `first` replaces, by a real parser.
QString sameEvents(const QString &first, const QString &second)
{
    QProcess reader;
    reader.start(u"/usr/bin/python3"_s,
                 {QStringLiteral(ZORVEL_PYTHON_DIR "/same_events.py"), first, second});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        return QString::fromUtf8(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

} // namespace

// A group's calendar keeps its events' identities when its folder is moved or renamed; another
// group with the same week gets identities of its own.
void CommandLineTest::movedGroupKeepsItsEvents()
{
    QTemporaryDir scratch;
    QDir root(scratch.path());
    for (const QString &group : {u"ИВТ-21"_s, u"ИВТ-22"_s}) {
        QVERIFY(root.mkdir(group));
        ScratchFolder::copySample(root.filePath(group));
    }

    QVERIFY(exportCalendar(root.filePath(u"ИВТ-21"_s), root.filePath(u"before.ics"_s)));
    QVERIFY(root.mkdir(u"архив"_s));
    QVERIFY(root.rename(u"ИВТ-21"_s, u"архив/ИВТ-21 (2026)"_s));
    QVERIFY(exportCalendar(root.filePath(u"архив/ИВТ-21 (2026)"_s), root.filePath(u"after.ics"_s)));
    QVERIFY(exportCalendar(root.filePath(u"ИВТ-22"_s), root.filePath(u"other.ics"_s)));

    QCOMPARE(sameEvents(root.filePath(u"before.ics"_s), root.filePath(u"after.ics"_s)),
             u"events 12, same 12"_s);
    QCOMPARE(sameEvents(root.filePath(u"before.ics"_s), root.filePath(u"other.ics"_s)),
             u"events 12, same 0"_s);
}

namespace {

struct Run {
    int exitCode = -1;
    QString messages;
};

// The program run in `folder` with `arguments`, the system's zone being `zone`.
Run runIn(const QString &folder, const QStringList &arguments, const QString &zone)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TZ"_s, zone);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(ZORVEL_BINARY), arguments);
    if (!program.waitForFinished() || program.exitStatus() != QProcess::NormalExit)
        return Run();
    return Run{program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

QString summaryOf(const QString &file)
{
    QProcess reader;
    reader.start(u"/usr/bin/python3"_s,
                 {QStringLiteral(ZORVEL_PYTHON_DIR "/export_summary.py"), file});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        return QString::fromUtf8(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

} // namespace

void CommandLineTest::calendarTakesTheGroupsTerm_data()
{
    QTest::addColumn<QByteArray>("settings"); // the group's zorvel.ini before
    QTest::addColumn<QString>("system");      // the system's zone
    QTest::addColumn<QStringList>("options"); // after --export week.ics
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("said"); // "": nothing

    const QByteArray kept = "[term]\nfirst=2027-02-08\nlast=2027-05-31\nzone=Asia/Omsk\n"
                            "daysoff=2027-03-08,2027-03-09,2027-03-10\n";
    QTest::newRow("the group's term, zone and days off")
        << kept << u"Europe/Moscow"_s << QStringList()
        << u"ics events 12, until 2027-05-31, zone Asia/Omsk, days off 3"_s << QString();
    QTest::newRow("--from and --to: the kept days off inside, the holidays outside")
        << kept << u"Europe/Moscow"_s
        << QStringList{u"--from"_s, u"2027-03-01"_s, u"--to"_s, u"2027-06-30"_s}
        << u"ics events 12, until 2027-06-30, zone Asia/Omsk, days off 4"_s << QString();
    QTest::newRow("--no-holidays: none")
        << kept << u"Europe/Moscow"_s << QStringList{u"--no-holidays"_s}
        << u"ics events 12, until 2027-05-31, zone Asia/Omsk, days off 0"_s << QString();
    QTest::newRow("--tz over the group's zone")
        << kept << u"Europe/Moscow"_s << QStringList{u"--tz"_s, u"Europe/Kaliningrad"_s}
        << u"ics events 12, until 2027-05-31, zone Europe/Kaliningrad, days off 3"_s << QString();
    QTest::newRow("nothing kept, a system in UTC: said, and --tz is offered")
        << QByteArray() << u"UTC"_s
        << QStringList{u"--from"_s, u"2027-02-08"_s, u"--to"_s, u"2027-06-30"_s}
        << u"ics events 12, until 2027-06-30, zone UTC, days off 4"_s
        << u"zorvel: Часовой пояс системы — UTC: время занятий будет указано по UTC. Другой пояс "
           "задаёт --tz.\n"_s;
    QTest::newRow("nothing kept, a system zone that cannot be read: UTC, said")
        << QByteArray() << u"Nowhere/Atlantis"_s
        << QStringList{u"--from"_s, u"2027-02-08"_s, u"--to"_s, u"2027-06-30"_s}
        << u"ics events 12, until 2027-06-30, zone UTC, days off 4"_s
        << u"zorvel: Не удалось определить часовой пояс системы"_s;
    QTest::newRow("nothing kept: the term proposed today, said")
        << QByteArray() << u"Europe/Moscow"_s << QStringList() << QString()
        << u"zorvel: Семестр не задан: календарь с "_s;
}

// Without a term of its own the command line takes the group's, kept by the term dialog, with
// its zone and its days off; what it had to choose itself it says.
void CommandLineTest::calendarTakesTheGroupsTerm()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, system);
    QFETCH(QStringList, options);
    QFETCH(QString, summary);
    QFETCH(QString, said);
    ScratchFolder group;
    group.seedFromSample();
    if (!settings.isEmpty())
        group.write(GroupSettings::fileName(), settings);

    const Run run =
        runIn(group.path(), QStringList{u"--export"_s, u"week.ics"_s} + options, system);

    QVERIFY2(run.exitCode == 0, qPrintable(run.messages));
    if (said.isEmpty())
        QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages));
    else
        QVERIFY2(run.messages.startsWith(said), qPrintable(run.messages));
    if (!summary.isEmpty())
        QCOMPARE(summaryOf(group.file(u"week.ics"_s)), summary);
    // The command line keeps what it wrote, and leaves the term as the dialog chose it.
    const GroupSettings after = GroupSettings::load(group.path());
    QVERIFY(!after.groupId().isEmpty());
    QCOMPARE(after.section(u"calendar"_s).size(), 12);
    QCOMPARE(after.section(u"term"_s), GroupSettings::load(group.path()).section(u"term"_s));
    if (!settings.isEmpty())
        QVERIFY(QString::fromUtf8(group.read(GroupSettings::fileName()))
                    .contains(QString::fromUtf8(settings)));
}

// A group on a read-only disk is exported all the same: nothing is written into its folder, its
// title stands for its id, and the export says that lessons removed later cannot be cancelled.
void CommandLineTest::readOnlyGroupExportsAndSaysWhatItCannotCancel()
{
    MountedFolder folder;
    REQUIRE_MOUNTED(folder);
    folder.remountReadOnly();
    REQUIRE_MOUNTED(folder);
    QTemporaryDir out;
    QStringList uids;
    for (const QString &name : {u"first.ics"_s, u"second.ics"_s}) {
        const QString file = QDir(out.path()).filePath(name);
        const Run run =
            runIn(folder.path(),
                  {u"--export"_s, file, u"--from"_s, u"2026-09-01"_s, u"--to"_s, u"2026-12-30"_s},
                  u"Europe/Moscow"_s);
        QVERIFY2(run.exitCode == 0, qPrintable(run.messages));
        QCOMPARE(run.messages.count(u"zorvel: "_s), 1);
        QVERIFY2(run.messages.contains(u"не сможет отменить в календаре"_s),
                 qPrintable(run.messages));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        uids.append(QString::fromUtf8(written.readAll()).split(u'\n').filter(u"UID:"_s).join(u' '));
    }
    QVERIFY(!QFileInfo::exists(folder.file(GroupSettings::fileName())));
    QCOMPARE(uids.at(1), uids.at(0)); // the same title, the same identities
    QCOMPARE(uids.at(0).count(u"UID:"_s), 12);
}

void CommandLineTest::readsTheRoomCheck()
{
    const QString root = m_root.path();
    const CommandLine::Parsed parsed = CommandLine::parse(
        {u"zorvel"_s, u"--check-rooms"_s, u"groups/group 1"_s, u"/tmp/../other"_s}, root);
    QCOMPARE(parsed.action, CommandLine::Action::CheckRooms);
    QCOMPARE(parsed.folders, (QStringList{root + u"/groups/group 1"_s, u"/other"_s}));
    QVERIFY(!parsed.exporting());
    for (const QStringList &with :
         {QStringList{u"--export"_s, u"a.csv"_s}, QStringList{u"--from"_s, u"2025-09-01"_s},
          QStringList{u"--tz"_s, u"UTC"_s}, QStringList{u"--no-holidays"_s}}) {
        const CommandLine::Parsed refused =
            CommandLine::parse(QStringList{u"zorvel"_s, u"--check-rooms"_s} + with, root);
        QCOMPARE(refused.action, CommandLine::Action::UsageError);
        QCOMPARE(refused.exitCode(), int(CommandLine::UsageFailure));
    }
}

void CommandLineTest::checksRoomsWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("from"); // the folder the program starts in, under the groups'
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("err"); // what standard error says, each in some line

    const QString clash = u"Понедельник: ИВТ-1, 1 пара (8:30-10:00), «Физика», аудитория «101» — "
                          u"ИВТ-2, 1 пара (8:30-10:00), «Химия», аудитория «ауд. 101»\n"_s;
    const QString free = u"Аудитории свободны\n"_s;
    QTest::newRow("the folders beside the current one")
        << QStringList{u"--check-rooms"_s} << u"ИВТ-1"_s << 3 << clash
        << QStringList{u"битая"_s, u"неполный"_s};
    QTest::newRow("folders named, the clash among them")
        << QStringList{u"--check-rooms"_s, u"ИВТ-2"_s, u"ИВТ-1"_s} << u"."_s << 3 << clash
        << QStringList();
    QTest::newRow("folders named, each room free")
        << QStringList{u"--check-rooms"_s, u"ИВТ-1"_s, u"ИВТ-3"_s} << u"."_s << 0 << free
        << QStringList();
    QTest::newRow("a damaged group: said, the others checked")
        << QStringList{u"--check-rooms"_s, u"ИВТ-1"_s, u"ИВТ-3"_s, u"битая"_s} << u"."_s << 1
        << free << QStringList{u"битая"_s, u"file.txt"_s, u"неполный"_s};
    QTest::newRow("a clash outweighs a damaged group")
        << QStringList{u"--check-rooms"_s, u"ИВТ-1"_s, u"ИВТ-2"_s, u"битая"_s} << u"."_s << 3
        << clash << QStringList{u"битая"_s};
    QTest::newRow("a folder named that holds no group")
        << QStringList{u"--check-rooms"_s, u"ИВТ-1"_s, u"фото"_s} << u"."_s << 1 << free
        << QStringList{u"фото"_s, u"нет расписания группы"_s};
    QTest::newRow("a folder that is not there")
        << QStringList{u"--check-rooms"_s, u"ИВТ-1"_s, u"нигде"_s} << u"."_s << 1 << free
        << QStringList{u"нигде"_s, u"не найдена"_s};
    QTest::newRow("with --export")
        << QStringList{u"--check-rooms"_s, u"--export"_s, u"a.csv"_s} << u"ИВТ-1"_s << 2
        << QString() << QStringList{u"--check-rooms"_s, u"--export"_s};
}

void CommandLineTest::checksRoomsWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, from);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QStringList, err);

    QTemporaryDir groups;
    const auto lesson = [](const QString &subject, const QString &room) {
        return GroupFixture::Slot{1, 1, subject, room};
    };
    GroupFixture fixtures[] = {GroupFixture(u"ИВТ-1"_s, {lesson(u"Физика"_s, u"101"_s)}),
                               GroupFixture(u"ИВТ-2"_s, {lesson(u"Химия"_s, u"ауд. 101"_s)}),
                               GroupFixture(u"ИВТ-3"_s, {lesson(u"Химия"_s, u"102"_s)}),
                               GroupFixture(u"битая"_s)};
    fixtures[3].damaged = true;
    for (const GroupFixture &fixture : fixtures)
        fixture.writeInto(groups.path());
    QVERIFY(QDir(groups.path()).mkpath(u"фото"_s));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QDir(groups.path()).filePath(from));
    program.start(QStringLiteral(ZORVEL_BINARY), arguments);
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(stdOut, out);
    QVERIFY2(err.isEmpty() == stdErr.isEmpty(), qPrintable(stdErr));
    for (const QString &word : err)
        QVERIFY2(stdErr.contains(word), qPrintable(stdErr));
    QCOMPARE(program.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
