// The calendar, web page, table and workbook items: what they ask, what they write, what they
// say.
#include "calendar/PublicHolidays.h"
#include "colours/SubjectPalette.h"
#include "export/ExportCommands.h"
#include "settings/GroupSettings.h"
#include "shared/TermDialog.h"
#include "support/BoxScript.h"
#include "support/MountedFolder.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

const QDateTime now(QDate(2026, 12, 23), QTime(10, 0)); // a Wednesday
const CalendarTerm spring(QDate(2027, 2, 1), QDate(2027, 6, 30));
const QByteArray systemZone = "Europe/Moscow";

Week sampleWeek()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

enum class Kind { Calendar, WebPage, Table, Workbook };

// The texts of a workbook's first sheet as openpyxl reads them, a line per row.
QString readAsText(const QString &workbook)
{
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "for row in "
        "openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows(values_only=True):\n"
        "    print('\\t'.join(str(v) for v in row if v is not None))\n");
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, workbook});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        return QString::fromUtf8(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(CalendarTerm)
Q_DECLARE_METATYPE(QList<QDate>)

class ExportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesWhereChosen_data();
    void writesWhereChosen();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void folderInTheWayIsReported_data();
    void folderInTheWayIsReported();
    void groupFilesStay_data();
    void groupFilesStay();
    void calendarOffersTheGroupsTerm_data();
    void calendarOffersTheGroupsTerm();
    void chosenTermIsKeptAtOk();
    void calendarCancelledAtTheTerm();
    void emptyWeekGivesNoCalendar();
    void unreadableTimesAreListedAfterTheExport();
    void calendarOfAMovedGroupReplacesItsEvents();
    void readOnlyFolderSaysOnceWhatItCannotCancel();
    void termDialogRefusesLastBeforeFirst();
    void termDialogKeepsTheDaysDecided();
    void termDialogOffersRussianZonesFirst();
    void windowFileMenuRunsEachOutput_data();
    void windowFileMenuRunsEachOutput();

private:
    bool run(Kind kind, const Week &week);

    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    GroupSettings m_settings;
};

void ExportCommandsTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    m_boxes = std::make_unique<BoxScript>();
    m_settings = GroupSettings::load(m_dir->path());
}

void ExportCommandsTest::cleanup()
{
    m_boxes.reset();
    m_dir.reset();
}

bool ExportCommandsTest::run(Kind kind, const Week &week)
{
    ExportCommands commands([week] { return week; },
                            [week] { return SubjectPalette::assign(week); },
                            [this] { return m_dir->path(); }, &m_settings, [] { return now; },
                            [] { return DefaultZone::forSystemId(systemZone); });
    switch (kind) {
    case Kind::Calendar:
        return commands.exportCalendar();
    case Kind::WebPage:
        return commands.exportWebPage();
    case Kind::Table:
        return commands.exportTable();
    case Kind::Workbook:
        return commands.exportWorkbook();
    }
    return false;
}

void ExportCommandsTest::writesWhereChosen_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("calendar") << Kind::Calendar << QStringLiteral("week.ics")
                              << QStringLiteral("week.ics") << QStringLiteral("Расписание.ics")
                              << QByteArray("BEGIN:VCALENDAR\r\n");
    QTest::newRow("calendar, no ending typed")
        << Kind::Calendar << QStringLiteral("week") << QStringLiteral("week.ics")
        << QStringLiteral("Расписание.ics") << QByteArray("BEGIN:VCALENDAR\r\n");
    QTest::newRow("web page") << Kind::WebPage << QStringLiteral("week.html")
                              << QStringLiteral("week.html") << QStringLiteral("Расписание.html")
                              << QByteArray("<!DOCTYPE html>");
    QTest::newRow("table") << Kind::Table << QStringLiteral("week") << QStringLiteral("week.csv")
                           << QStringLiteral("Расписание.csv") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("workbook") << Kind::Workbook << QStringLiteral("week")
                              << QStringLiteral("week.xlsx") << QStringLiteral("Расписание.xlsx")
                              << QByteArray("PK\x03\x04");
}

void ExportCommandsTest::writesWhereChosen()
{
    QFETCH(Kind, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QFETCH(QString, suggested);
    QFETCH(QByteArray, begins);
    if (kind == Kind::Calendar)
        m_boxes->pickTerm(spring);
    m_boxes->choose(m_dir->file(chosen));

    QVERIFY(run(kind, sampleWeek()));

    const Boxes::Call &dialog = m_boxes->calls().at(kind == Kind::Calendar ? 1 : 0);
    QVERIFY(dialog.saveFile);
    QCOMPARE(dialog.folder, m_dir->path());
    QCOMPARE(dialog.suggestedName, suggested);
    QCOMPARE(m_boxes->count(), kind == Kind::Calendar ? 2 : 1); // no box after a good export
    const QByteArray bytes = m_dir->read(file);
    QVERIFY2(bytes.startsWith(begins), bytes.left(40).constData());
    // Each lesson in its subject's colour, the same as on screen and on paper.
    const Week week = sampleWeek();
    const auto colourOf = [&week](const QString &subjectCell) {
        const std::optional<Rgb> colour =
            SubjectPalette::colourOf(SubjectPalette::assign(week), subjectCell);
        return colour ? QStringLiteral("#%1").arg(colour->value, 6, 16, QLatin1Char('0'))
                      : QString();
    };
    if (kind == Kind::Workbook) {
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(ZORVEL_PYTHON_DIR "/export_summary.py"), m_dir->file(file)});
        QVERIFY(reader.waitForFinished());
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
                 QStringLiteral("xlsx sheets Расписание, merged 4, fills 8, C2 %1")
                     .arg(colourOf(week.lesson(1, 1).subjectCell())));
        return;
    }
    QVERIFY(bytes.contains(QStringLiteral("анализ").toUtf8()));
    if (kind == Kind::WebPage) {
        const QString physics = colourOf(QStringLiteral("Физика - лекция"));
        QVERIFY(!physics.isEmpty());
        QVERIFY(bytes.contains(QStringLiteral("background: %1").arg(physics).toUtf8()));
    }
}

void ExportCommandsTest::cancelWritesNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("calendar") << Kind::Calendar;
    QTest::newRow("web page") << Kind::WebPage;
    QTest::newRow("table") << Kind::Table;
    QTest::newRow("workbook") << Kind::Workbook;
}

void ExportCommandsTest::cancelWritesNothing()
{
    QFETCH(Kind, kind);
    if (kind == Kind::Calendar)
        m_boxes->pickTerm(spring);
    m_boxes->choose(std::nullopt);

    QVERIFY(!run(kind, sampleWeek()));

    // Only the calendar's term, which the group keeps once it is chosen.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             kind == Kind::Calendar ? QStringList{GroupSettings::fileName()} : QStringList());
    QVERIFY(m_boxes->last().saveFile); // no box after a Cancel
}

void ExportCommandsTest::folderInTheWayIsReported_data()
{
    cancelWritesNothing_data();
}

void ExportCommandsTest::folderInTheWayIsReported()
{
    QFETCH(Kind, kind);
    if (kind == Kind::Calendar)
        m_boxes->pickTerm(spring);
    const QString taken = kind == Kind::Calendar   ? QStringLiteral("taken.ics")
                          : kind == Kind::WebPage  ? QStringLiteral("taken.html")
                          : kind == Kind::Workbook ? QStringLiteral("taken.xlsx")
                                                   : QStringLiteral("taken.csv");
    QVERIFY(QDir(m_dir->path()).mkdir(taken));
    m_boxes->choose(m_dir->file(taken));

    QVERIFY(!run(kind, sampleWeek()));

    QVERIFY(!m_boxes->last().saveFile);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Зорвел v 0.1"));
    QVERIFY2(m_boxes->last().text.contains(QStringLiteral("на его месте находится папка")),
             qPrintable(m_boxes->last().text));
    QVERIFY(QFileInfo(m_dir->file(taken)).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             kind == Kind::Calendar ? QStringList{GroupSettings::fileName()} : QStringList());
}

void ExportCommandsTest::groupFilesStay_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("chosen");  // the name given in the save dialog
    QTest::addColumn<QString>("link");    // what it links to; empty: no link
    QTest::addColumn<QString>("written"); // the file written; empty: refused

    QTest::newRow("a table named file.txt gets its ending")
        << Kind::Table << QStringLiteral("file.txt") << QString() << QStringLiteral("file.txt.csv");
    QTest::newRow("a page onto a link to file.txt is refused")
        << Kind::WebPage << QStringLiteral("link.html") << QStringLiteral("file.txt") << QString();
    QTest::newRow("a calendar onto a link to the second week is refused")
        << Kind::Calendar << QStringLiteral("link.ics") << QStringLiteral("file2.txt") << QString();
    QTest::newRow("a workbook named file.txt gets its ending")
        << Kind::Workbook << QStringLiteral("file.txt") << QString()
        << QStringLiteral("file.txt.xlsx");
    QTest::newRow("a workbook onto a link to a list is refused")
        << Kind::Workbook << QStringLiteral("link.xlsx") << QStringLiteral("pr.txt") << QString();
}

// No export replaces the group's own files: a name without the format's ending gets it, and
// a link to one of them is refused with the reason.
void ExportCommandsTest::groupFilesStay()
{
    QFETCH(Kind, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, link);
    QFETCH(QString, written);
    m_dir->seedFromSample();
    const QByteArray timetable = m_dir->read(TimetableFile::fileName());
    if (!link.isEmpty())
        QVERIFY(QFile::link(link, m_dir->file(chosen)));
    if (kind == Kind::Calendar)
        m_boxes->pickTerm(spring);
    m_boxes->choose(m_dir->file(chosen));

    QCOMPARE(run(kind, sampleWeek()), !written.isEmpty());

    QCOMPARE(m_dir->read(TimetableFile::fileName()), timetable);
    QVERIFY(!m_dir->exists(QStringLiteral("file2.txt")));
    if (!written.isEmpty()) {
        QVERIFY(m_dir->read(written).startsWith(kind == Kind::Workbook ? "PK\x03\x04"
                                                                       : "\xEF\xBB\xBF"));
        return;
    }
    QVERIFY(!m_boxes->last().saveFile);
    QVERIFY2(m_boxes->last().text.contains(QStringLiteral("экспорт не может его заменить")),
             qPrintable(m_boxes->last().text));
}

void ExportCommandsTest::calendarOffersTheGroupsTerm_data()
{
    QTest::addColumn<QByteArray>("settings"); // zorvel.ini before the export
    QTest::addColumn<QByteArray>("system");   // the system's zone
    QTest::addColumn<CalendarTerm>("term");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QList<QDate>>("daysOff");
    QTest::addColumn<bool>("notice"); // the dialog says why the zone is UTC

    const CalendarTerm restOfAutumn(QDate(2026, 12, 23), QDate(2026, 12, 31));
    QTest::newRow("nothing kept: the rest of this term in the system's zone")
        << QByteArray() << systemZone << restOfAutumn << QStringLiteral("Europe/Moscow")
        << QList<QDate>() << false;
    QTest::newRow("a system in UTC: said") << QByteArray() << QByteArray("Etc/UTC") << restOfAutumn
                                           << QStringLiteral("UTC") << QList<QDate>() << true;
    const CalendarTerm kept(QDate(2027, 2, 8), QDate(2027, 6, 30));
    QTest::newRow("a kept term with the fixed holidays in it")
        << QByteArray("[term]\nfirst=2027-02-08\nlast=2027-06-30\n") << systemZone << kept
        << QStringLiteral("Europe/Moscow") << PublicHolidays::within(kept) << false;
    QTest::newRow("a kept zone, also on a system in UTC")
        << QByteArray("[term]\nzone=Asia/Yekaterinburg\n") << QByteArray("Etc/UTC") << restOfAutumn
        << QStringLiteral("Asia/Yekaterinburg") << QList<QDate>() << false;
    QTest::newRow("the kept days off: one holiday unticked, one day added")
        << QByteArray("[term]\nfirst=2027-02-08\nlast=2027-06-30\nzone=Europe/Samara\n"
                      "daysoff=2027-02-23,2027-03-08,2027-04-12,2027-05-01,2027-06-12\n")
        << systemZone << kept << QStringLiteral("Europe/Samara")
        << QList<QDate>{QDate(2027, 2, 23), QDate(2027, 3, 8), QDate(2027, 4, 12),
                        QDate(2027, 5, 1), QDate(2027, 6, 12)}
        << false;
    QTest::newRow("what cannot be read is not kept")
        << QByteArray("[term]\nfirst=2027-02-31\nlast=2027-06-30\nzone=Mars/Base\n") << systemZone
        << restOfAutumn << QStringLiteral("Europe/Moscow") << QList<QDate>() << false;
}

// The term dialog opens with what the group keeps, or else with the rest of the current term in
// the system's zone and that term's fixed holidays as days off.
void ExportCommandsTest::calendarOffersTheGroupsTerm()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, system);
    QFETCH(CalendarTerm, term);
    QFETCH(QString, zone);
    QFETCH(QList<QDate>, daysOff);
    QFETCH(bool, notice);
    if (!settings.isEmpty())
        m_dir->write(GroupSettings::fileName(), settings);
    m_settings = GroupSettings::load(m_dir->path());
    m_boxes->cancelTerm();
    ExportCommands commands([] { return sampleWeek(); },
                            [] { return SubjectPalette::assign(sampleWeek()); },
                            [this] { return m_dir->path(); }, &m_settings, [] { return now; },
                            [system] { return DefaultZone::forSystemId(system); });

    QVERIFY(!commands.exportCalendar());

    QCOMPARE(m_boxes->count(), 1);
    const Boxes::Call &asked = m_boxes->last();
    QVERIFY(asked.term);
    QCOMPARE(asked.title, QStringLiteral("Экспорт в календарь"));
    QCOMPARE(asked.offeredTerm.term.first(), term.first());
    QCOMPARE(asked.offeredTerm.term.last(), term.last());
    QCOMPARE(QString::fromLatin1(asked.offeredTerm.zone.id()), zone);
    QCOMPARE(asked.offeredTerm.daysOff, daysOff);
    QCOMPARE(!asked.offeredTerm.zoneNotice.isEmpty(), notice);
}

// OK keeps the term for the group, even when the export then stops; the next export offers it.
void ExportCommandsTest::chosenTermIsKeptAtOk()
{
    m_dir->write(GroupSettings::fileName(), "[colours]\nФизика=3\n");
    m_settings = GroupSettings::load(m_dir->path());
    m_boxes->answerTerm([](const TermChoice &offered) -> std::optional<TermChoice> {
        TermChoice chosen = offered;
        chosen.term = CalendarTerm(QDate(2027, 2, 8), QDate(2027, 5, 31));
        chosen.firstWeek = WeekParity::Kind::Denominator;
        chosen.zone = QTimeZone("Asia/Novosibirsk");
        chosen.daysOff = {QDate(2027, 2, 23), QDate(2027, 4, 12)};
        return chosen;
    });
    m_boxes->choose(std::nullopt);
    QVERIFY(!run(Kind::Calendar, sampleWeek()));

    QCOMPARE(QString::fromUtf8(m_dir->read(GroupSettings::fileName())),
             QStringLiteral("[colours]\nФизика=3\n\n[term]\nfirst=2027-02-08\nlast=2027-05-31\n"
                            "parity=denominator\nzone=Asia/Novosibirsk\n"
                            "daysoff=2027-02-23,2027-04-12\n"));
    m_boxes->cancelTerm();
    QVERIFY(!run(Kind::Calendar, sampleWeek()));
    const TermChoice &offered = m_boxes->last().offeredTerm;
    QCOMPARE(offered.term.last(), QDate(2027, 5, 31));
    QCOMPARE(offered.firstWeek, WeekParity::Kind::Denominator);
    QCOMPARE(offered.zone.id(), QByteArray("Asia/Novosibirsk"));
    // Inside the kept term its days off stand as chosen: 8 March and 1 and 9 May stay unticked.
    QCOMPARE(offered.daysOff, (QList<QDate>{QDate(2027, 2, 23), QDate(2027, 4, 12)}));
}

void ExportCommandsTest::calendarCancelledAtTheTerm()
{
    m_boxes->cancelTerm();
    m_boxes->choose(m_dir->file(QStringLiteral("week.ics")));
    QVERIFY(!run(Kind::Calendar, sampleWeek()));
    QCOMPARE(m_boxes->count(), 1); // no save dialog after the term was cancelled
    QVERIFY(!m_dir->exists(QStringLiteral("week.ics")));
    QVERIFY(!m_dir->exists(GroupSettings::fileName()));
}

void ExportCommandsTest::emptyWeekGivesNoCalendar()
{
    m_boxes->pickTerm(spring);
    m_boxes->choose(m_dir->file(QStringLiteral("week.ics")));
    QVERIFY(!run(Kind::Calendar, Week::newTimetable()));
    QCOMPARE(m_boxes->count(), 2); // the term, then the reason: no save dialog
    QVERIFY(!m_boxes->last().saveFile);
    QVERIFY(!m_boxes->last().text.isEmpty());
    QVERIFY(!m_dir->exists(QStringLiteral("week.ics")));
}

void ExportCommandsTest::unreadableTimesAreListedAfterTheExport()
{
    Week week = sampleWeek();
    week.setText(1, 1, QStringLiteral("утром")); // slot 1 has Monday's first lesson
    m_boxes->pickTerm(spring);
    m_boxes->choose(m_dir->file(QStringLiteral("week.ics")));

    QVERIFY(run(Kind::Calendar, week));

    QVERIFY(m_dir->exists(QStringLiteral("week.ics")));
    QCOMPARE(m_boxes->count(), 3);
    QVERIFY2(m_boxes->last().text.contains(QStringLiteral("1")), qPrintable(m_boxes->last().text));
    QVERIFY(!m_boxes->last().saveFile);
}

// The first calendar gives the group its id; a calendar exported after the group's folder was
// renamed replaces every event of the first, as a calendar program reads them.
void ExportCommandsTest::calendarOfAMovedGroupReplacesItsEvents()
{
    QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(QStringLiteral("ИВТ-21")));
    QString group = dir.filePath(QStringLiteral("ИВТ-21"));
    GroupSettings settings = GroupSettings::load(group);
    const auto exportTo = [&](const QString &name) {
        m_boxes->pickTerm(spring);
        m_boxes->choose(m_dir->file(name));
        ExportCommands commands([] { return sampleWeek(); },
                                [] { return SubjectPalette::assign(sampleWeek()); },
                                [&group] { return group; }, &settings, [] { return now; });
        return commands.exportCalendar();
    };

    QVERIFY(exportTo(QStringLiteral("before.ics")));
    QVERIFY(!GroupSettings::load(group).groupId().isEmpty());
    QVERIFY(dir.rename(QStringLiteral("ИВТ-21"), QStringLiteral("ИВТ-21 (2026)")));
    group = dir.filePath(QStringLiteral("ИВТ-21 (2026)"));
    settings = GroupSettings::load(group);
    QVERIFY(exportTo(QStringLiteral("after.ics")));

    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ZORVEL_PYTHON_DIR "/same_events.py"),
                  m_dir->file(QStringLiteral("before.ics")),
                  m_dir->file(QStringLiteral("after.ics"))});
    QVERIFY(reader.waitForFinished());
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
             QStringLiteral("events 12, same 12"));
}

// A folder whose settings cannot be written exports all the same, with the group's title for
// its id, writes nothing into it, and says once what that means for lessons removed later.
void ExportCommandsTest::readOnlyFolderSaysOnceWhatItCannotCancel()
{
    MountedFolder folder;
    REQUIRE_MOUNTED(folder);
    folder.remountReadOnly();
    REQUIRE_MOUNTED(folder);
    GroupSettings settings = GroupSettings::load(folder.path());
    ExportCommands commands([] { return sampleWeek(); },
                            [] { return SubjectPalette::assign(sampleWeek()); },
                            [&folder] { return folder.path(); }, &settings, [] { return now; },
                            [] { return DefaultZone::forSystemId(systemZone); });
    QStringList told;
    QList<QByteArray> calendars;
    for (const QString &name : {QStringLiteral("first.ics"), QStringLiteral("second.ics")}) {
        m_boxes->clear();
        m_boxes->pickTerm(spring);
        m_boxes->choose(m_dir->file(name));
        QVERIFY(commands.exportCalendar());
        for (const Boxes::Call &call : m_boxes->calls()) {
            if (!call.term && !call.saveFile)
                told.append(call.text);
        }
        calendars.append(m_dir->read(name));
    }

    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("не сможет отменить")), qPrintable(told.first()));
    QVERIFY(!QFileInfo::exists(folder.file(GroupSettings::fileName())));
    QCOMPARE(settings.groupId(), QFileInfo(folder.path()).fileName());
    QCOMPARE(calendars.at(0).count("UID:"), 12);
    QCOMPARE(calendars.at(1).count("UID:"), 12);
    const auto uids = [](const QByteArray &calendar) {
        QList<QByteArray> found;
        for (const QByteArray &line : calendar.split('\n')) {
            if (line.startsWith("UID:"))
                found.append(line);
        }
        return found;
    };
    QCOMPARE(uids(calendars.at(1)), uids(calendars.at(0)));
}

namespace {

TermChoice springInMoscow()
{
    TermChoice offered;
    offered.term = spring;
    offered.zone = QTimeZone("Europe/Moscow");
    offered.daysOff = PublicHolidays::within(spring);
    return offered;
}

QPushButton *okOf(const QDialog &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("ОК"))
            return button;
    }
    return nullptr;
}

// The days-off list as shown: "+" for a ticked day, "-" for an unticked one.
QStringList shownDays(const QDialog &dialog)
{
    QStringList shown;
    const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("daysOff"));
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        shown.append((item->checkState() == Qt::Checked ? u'+' : u'-') + item->text());
    }
    return shown;
}

} // namespace

void ExportCommandsTest::termDialogRefusesLastBeforeFirst()
{
    TermDialog dialog(QStringLiteral("Экспорт в календарь"), springInMoscow());
    auto *first = dialog.findChild<QDateEdit *>(QStringLiteral("first"));
    auto *last = dialog.findChild<QDateEdit *>(QStringLiteral("last"));
    QVERIFY(first && last);
    QVERIFY(first->calendarPopup() && last->calendarPopup());
    dialog.show();
    QVERIFY(dialog.width() >= Boxes::titleBarWidth(dialog.windowTitle())); // the title shows whole
    QCOMPARE(first->text(), QStringLiteral("01.02.2027"));
    QPushButton *ok = okOf(dialog);
    QVERIFY(ok);
    QVERIFY(ok->isEnabled());
    last->setDate(QDate(2027, 1, 31));
    QVERIFY(!ok->isEnabled());
    QVERIFY(shownDays(dialog).isEmpty());
    last->setDate(QDate(2027, 2, 1)); // a term of one day is a term
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.choice().term.last(), QDate(2027, 2, 1));
}

// The term's fixed holidays are offered ticked; a day unticked or added stays so while the
// term's days change around it, and only the days inside the term are chosen.
void ExportCommandsTest::termDialogKeepsTheDaysDecided()
{
    TermChoice offered = springInMoscow();
    offered.daysOff.removeOne(QDate(2027, 5, 9)); // kept unticked
    offered.daysOff.append(QDate(2027, 4, 12));   // kept, a day of the group's own
    std::sort(offered.daysOff.begin(), offered.daysOff.end());
    TermDialog dialog(QStringLiteral("Экспорт в календарь"), offered);
    dialog.show();
    QCOMPARE(shownDays(dialog), (QStringList{QStringLiteral("+23 февраля 2027, вторник"),
                                             QStringLiteral("+8 марта 2027, понедельник"),
                                             QStringLiteral("+12 апреля 2027, понедельник"),
                                             QStringLiteral("+1 мая 2027, суббота"),
                                             QStringLiteral("-9 мая 2027, воскресенье"),
                                             QStringLiteral("+12 июня 2027, суббота")}));

    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("daysOff"));
    list->item(1)->setCheckState(Qt::Unchecked); // 8 March: lessons after all
    auto *day = dialog.findChild<QDateEdit *>(QStringLiteral("dayOffToAdd"));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addDayOff"));
    QVERIFY(day && add);
    day->setDate(QDate(2027, 7, 1));
    QVERIFY(!add->isEnabled()); // after the term
    day->setDate(QDate(2027, 3, 9));
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("9 марта 2027, вторник"));

    // The term shortened to April and brought back: the days decided on keep their ticks.
    auto *last = dialog.findChild<QDateEdit *>(QStringLiteral("last"));
    last->setDate(QDate(2027, 4, 30));
    QCOMPARE(dialog.choice().daysOff,
             (QList<QDate>{QDate(2027, 2, 23), QDate(2027, 3, 9), QDate(2027, 4, 12)}));
    last->setDate(QDate(2027, 6, 30));
    QCOMPARE(dialog.choice().daysOff,
             (QList<QDate>{QDate(2027, 2, 23), QDate(2027, 3, 9), QDate(2027, 4, 12),
                           QDate(2027, 5, 1), QDate(2027, 6, 12)}));
    // Started in December instead: the New Year holidays, never decided on, come ticked.
    dialog.findChild<QDateEdit *>(QStringLiteral("first"))->setDate(QDate(2026, 12, 28));
    const TermChoice chosen = dialog.choice();
    QCOMPARE(chosen.daysOff.mid(0, 9),
             (QList<QDate>{QDate(2027, 1, 1), QDate(2027, 1, 2), QDate(2027, 1, 3),
                           QDate(2027, 1, 4), QDate(2027, 1, 5), QDate(2027, 1, 6),
                           QDate(2027, 1, 7), QDate(2027, 1, 8), QDate(2027, 2, 23)}));
    QCOMPARE(chosen.term.first(), QDate(2026, 12, 28));
    QCOMPARE(chosen.zone.id(), QByteArray("Europe/Moscow"));
}

// The zone list starts with Russia's zones from west to east; the zone offered is chosen, and a
// UTC that came from the system says why until another zone is picked.
void ExportCommandsTest::termDialogOffersRussianZonesFirst()
{
    TermChoice offered = springInMoscow();
    offered.zone = QTimeZone::utc();
    offered.zoneNotice = DefaultZone::forSystemId("Etc/UTC").notice();
    TermDialog dialog(QStringLiteral("Экспорт в календарь"), offered);
    dialog.show();
    auto *zone = dialog.findChild<QComboBox *>(QStringLiteral("zone"));
    auto *notice = dialog.findChild<QLabel *>(QStringLiteral("zoneNotice"));
    QVERIFY(zone && notice);
    QCOMPARE(zone->itemText(0), QStringLiteral("Калининград (UTC+2)"));
    QCOMPARE(zone->itemText(1), QStringLiteral("Москва (UTC+3)"));
    const int moscow = zone->findData(QStringLiteral("Europe/Moscow"));
    const int berlin = zone->findData(QStringLiteral("Europe/Berlin"));
    const int anadyr = zone->findData(QStringLiteral("Asia/Anadyr"));
    QCOMPARE(moscow, 1);
    QVERIFY(anadyr > moscow && anadyr < berlin);
    QCOMPARE(zone->itemText(anadyr), QStringLiteral("Анадырь (UTC+12)"));
    QCOMPARE(zone->itemText(berlin), QStringLiteral("Europe/Berlin (UTC+1)"));
    QCOMPARE(zone->currentText(), QStringLiteral("UTC"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), offered.zoneNotice);

    zone->setCurrentIndex(moscow);
    QVERIFY(!notice->isVisible());
    QCOMPARE(dialog.choice().zone.id(), QByteArray("Europe/Moscow"));

    // A zone the system still names by an older name is offered as it is.
    offered.zone = QTimeZone("Europe/Kiev");
    offered.zoneNotice.clear();
    TermDialog older(QStringLiteral("Экспорт в календарь"), offered);
    auto *olderZone = older.findChild<QComboBox *>(QStringLiteral("zone"));
    QCOMPARE(olderZone->currentData().toString(), QStringLiteral("Europe/Kiev"));
    QCOMPARE(older.choice().zone.id(), QByteArray("Europe/Kiev"));
}

void ExportCommandsTest::windowFileMenuRunsEachOutput_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("PDF") << QStringLiteral("Сохранить как PDF…") << QStringLiteral("w.pdf")
                         << QByteArray("%PDF");
    QTest::newRow("picture") << QStringLiteral("Сохранить как изображение…")
                             << QStringLiteral("w.png") << QByteArray("\x89PNG");
    QTest::newRow("calendar") << QStringLiteral("Экспорт в календарь (.ics)…")
                              << QStringLiteral("w.ics") << QByteArray("BEGIN:VCALENDAR");
    QTest::newRow("web page") << QStringLiteral("Экспорт веб-страницы (.html)…")
                              << QStringLiteral("w.html") << QByteArray("<!DOCTYPE html>");
    QTest::newRow("table") << QStringLiteral("Экспорт таблицы (.csv)…") << QStringLiteral("w.csv")
                           << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("workbook") << QStringLiteral("Экспорт таблицы Excel (.xlsx)…")
                              << QStringLiteral("w.xlsx") << QByteArray("PK\x03\x04");
}

// The window's "&Файл" menu in its order, each output run on the week as the grid holds it.
void ExportCommandsTest::windowFileMenuRunsEachOutput()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QByteArray, begins);
    m_dir->seedFromSample();
    frmzorvel w;
    w.grid()->applyChanges({CellEdit{14, 2, QStringLiteral("Экскурсия - выезд")}},
                           ChangeKind::Lesson);
    QMenu *menu = nullptr;
    for (QAction *top : w.menuBar()->actions())
        if (top->text() == QStringLiteral("&Файл"))
            menu = top->menu();
    QVERIFY(menu);
    QStringList captions;
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->text() == item)
            chosen = action;
        if (action->text() == QStringLiteral("Печать…"))
            QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::Print));
    }
    QCOMPARE(captions,
             (QStringList{QStringLiteral("Новая группа…"), QStringLiteral("Открыть папку…"),
                          QStringLiteral("Недавние папки"), QStringLiteral("-"),
                          QStringLiteral("Печать…"), QStringLiteral("Предварительный просмотр…"),
                          QStringLiteral("-"), QStringLiteral("Сохранить как PDF…"),
                          QStringLiteral("Сохранить как изображение…"),
                          QStringLiteral("Экспорт в календарь (.ics)…"),
                          QStringLiteral("Экспорт веб-страницы (.html)…"),
                          QStringLiteral("Экспорт таблицы (.csv)…"),
                          QStringLiteral("Экспорт таблицы Excel (.xlsx)…")}));
    QVERIFY(chosen);
    m_boxes->clear();
    m_boxes->pickTerm(spring);
    m_boxes->choose(m_dir->file(file));

    chosen->trigger();

    const QByteArray bytes = m_dir->read(file);
    QVERIFY2(bytes.startsWith(begins), qPrintable(m_boxes->count() ? m_boxes->last().text : file));
    if (file.endsWith(QLatin1String(".xlsx")))
        QVERIFY(readAsText(m_dir->file(file)).contains(QStringLiteral("Экскурсия - выезд")));
    else if (!file.endsWith(QLatin1String(".pdf")) && !file.endsWith(QLatin1String(".png")))
        QVERIFY(bytes.contains(QStringLiteral("Экскурсия").toUtf8()));
    QCOMPARE(m_boxes->last().folder, m_dir->path());
}

QTEST_MAIN(ExportCommandsTest)
#include "tst_exportcommands.moc"
