// The calendar, web page, table and workbook items: what they ask, what they write, what they
// say.
#include "colours/SubjectPalette.h"
#include "export/ExportCommands.h"
#include "settings/GroupSettings.h"
#include "shared/DateRangeDialog.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QAction>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

const QDateTime now(QDate(2026, 12, 23), QTime(10, 0)); // a Wednesday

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
    void calendarOffersTheComingTerm();
    void calendarCancelledAtTheDates();
    void emptyWeekGivesNoCalendar();
    void unreadableTimesAreListedAfterTheExport();
    void calendarOfAMovedGroupReplacesItsEvents();
    void dateDialogRefusesLastBeforeFirst();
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
                            [this] { return m_dir->path(); }, &m_settings, [] { return now; });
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
        m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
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
        m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
    m_boxes->choose(std::nullopt);

    QVERIFY(!run(kind, sampleWeek()));

    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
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
        m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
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
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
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
        m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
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

void ExportCommandsTest::calendarOffersTheComingTerm()
{
    QVERIFY(!run(Kind::Calendar, sampleWeek()));
    QCOMPARE(m_boxes->count(), 1);
    const Boxes::Call &asked = m_boxes->last();
    QVERIFY(asked.dateRange);
    QCOMPARE(asked.title, QStringLiteral("Экспорт в календарь"));
    QCOMPARE(asked.first, QDate(2026, 12, 28)); // the coming Monday
    QCOMPARE(asked.last, QDate(2027, 6, 30));
}

void ExportCommandsTest::calendarCancelledAtTheDates()
{
    m_boxes->pickDates(std::nullopt);
    m_boxes->choose(m_dir->file(QStringLiteral("week.ics")));
    QVERIFY(!run(Kind::Calendar, sampleWeek()));
    QCOMPARE(m_boxes->count(), 1); // no save dialog after the dates were cancelled
    QVERIFY(!m_dir->exists(QStringLiteral("week.ics")));
}

void ExportCommandsTest::emptyWeekGivesNoCalendar()
{
    m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
    m_boxes->choose(m_dir->file(QStringLiteral("week.ics")));
    QVERIFY(!run(Kind::Calendar, Week::newTimetable()));
    QCOMPARE(m_boxes->count(), 2); // the dates, then the reason: no save dialog
    QVERIFY(!m_boxes->last().saveFile);
    QVERIFY(!m_boxes->last().text.isEmpty());
    QVERIFY(!m_dir->exists(QStringLiteral("week.ics")));
}

void ExportCommandsTest::unreadableTimesAreListedAfterTheExport()
{
    Week week = sampleWeek();
    week.setText(1, 1, QStringLiteral("утром")); // slot 1 has Monday's first lesson
    m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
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
        m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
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

void ExportCommandsTest::dateDialogRefusesLastBeforeFirst()
{
    DateRangeDialog dialog(QStringLiteral("Экспорт в календарь"), QDate(2027, 2, 1),
                           QDate(2027, 6, 30));
    auto *first = dialog.findChild<QDateEdit *>(QStringLiteral("first"));
    auto *last = dialog.findChild<QDateEdit *>(QStringLiteral("last"));
    QVERIFY(first && last);
    QVERIFY(first->calendarPopup() && last->calendarPopup());
    dialog.show();
    QVERIFY(dialog.width() >= Boxes::titleBarWidth(dialog.windowTitle())); // the title shows whole
    QCOMPARE(first->text(), QStringLiteral("01.02.2027"));
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("ОК"))
            ok = button;
    QVERIFY(ok);
    QVERIFY(ok->isEnabled());
    last->setDate(QDate(2027, 1, 31));
    QVERIFY(!ok->isEnabled());
    last->setDate(QDate(2027, 2, 1)); // a term of one day is a term
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.last(), QDate(2027, 2, 1));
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
    m_boxes->pickDates(std::make_pair(QDate(2027, 2, 1), QDate(2027, 6, 30)));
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
