#include "export/CalendarTerm.h"
#include "export/IcsWriter.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QStringDecoder>
#include <QTest>

// The calendar's own rules: the term's default days, line folding and text escaping, and what
// becomes of lessons whose times cannot be read. What a calendar program reads from the file is
// checked by a real iCalendar parser (tests/python/check_ics.py).
class tst_ics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultTerm_data();
    void defaultTerm();
    void foldsLines_data();
    void foldsLines();
    void escapesText_data();
    void escapesText();
    void leavesOutWhatCannotBeRead_data();
    void leavesOutWhatCannotBeRead();

private:
    Week m_sample;
};

Q_DECLARE_METATYPE(Week)
Q_DECLARE_METATYPE(CalendarTerm)

namespace {

const QString group = QStringLiteral("/home/user/Расписание/ИВТ-21");
const QDateTime now(QDate(2027, 1, 20), QTime(9, 15), Qt::UTC);
const CalendarTerm spring(QDate(2027, 2, 1), QDate(2027, 6, 30));

QString slotsText(const QList<IcsWriter::DaySlot> &list)
{
    QStringList parts;
    for (const IcsWriter::DaySlot &at : list)
        parts.append(QStringLiteral("%1:%2").arg(at.day).arg(at.slot));
    return parts.join(u' ');
}

} // namespace

void tst_ics::initTestCase()
{
    const Result<TimetableFile::Loaded> loaded =
        TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"));
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->itemsRead, TimetableLayout::cells);
    m_sample = loaded->week;
}

void tst_ics::defaultTerm_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("a Monday starts the term that day")
        << QDate(2027, 2, 1) << QDate(2027, 2, 1) << QDate(2027, 6, 30);
    QTest::newRow("a Tuesday: the Monday after")
        << QDate(2027, 1, 12) << QDate(2027, 1, 18) << QDate(2027, 6, 30);
    QTest::newRow("a Sunday: the next day")
        << QDate(2027, 1, 17) << QDate(2027, 1, 18) << QDate(2027, 6, 30);
    QTest::newRow("exactly four weeks before 30 June")
        << QDate(2025, 6, 2) << QDate(2025, 6, 2) << QDate(2025, 6, 30);
    QTest::newRow("a day less than four weeks: 31 December")
        << QDate(2025, 6, 3) << QDate(2025, 6, 9) << QDate(2025, 12, 31);
    QTest::newRow("exactly four weeks before 31 December")
        << QDate(2029, 12, 3) << QDate(2029, 12, 3) << QDate(2029, 12, 31);
    QTest::newRow("December: 30 June of the next year")
        << QDate(2027, 12, 10) << QDate(2027, 12, 13) << QDate(2028, 6, 30);
    QTest::newRow("the coming Monday in the next year")
        << QDate(2027, 12, 31) << QDate(2028, 1, 3) << QDate(2028, 6, 30);
}

void tst_ics::defaultTerm()
{
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const CalendarTerm term = CalendarTerm::byDefault(today);
    QCOMPARE(term.first(), first);
    QCOMPARE(term.last(), last);
    QCOMPARE(term.first().dayOfWeek(), int(Qt::Monday));
}

void tst_ics::foldsLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines"); // physical lines after folding
    const QString tail = QStringLiteral("SUMMARY:");
    QTest::newRow("75 octets stay one line") << tail + QString(67, u'x') << 1;
    QTest::newRow("76 octets fold once") << tail + QString(68, u'x') << 2;
    QTest::newRow("ASCII, 75 then 74 a line") << tail + QString(216, u'x') << 4;
    // 8 + 33 * 2 = 74: the 34th letter's two bytes would straddle the 75th octet.
    QTest::newRow("Cyrillic across the cut") << tail + QString(40, u'ж') << 2;
    QTest::newRow("a long Cyrillic subject")
        << tail + QStringLiteral("Теория вероятностей и математическая статистика, углублённый "
                                 "курс; часть вторая - лекция")
        << 3;
    QTest::newRow("three-byte characters") << tail + QString(60, u'№') << 3;
    QTest::newRow("four-byte characters")
        << tail + QString(40, QChar(0x2603)) + QString::fromUtf8("\xF0\x9F\x93\x85").repeated(20)
        << 3;
}

void tst_ics::foldsLines()
{
    QFETCH(QString, line);
    QFETCH(int, lines);
    const QByteArray folded = IcsWriter::foldLine(line.toUtf8());
    QVERIFY(folded.endsWith("\r\n"));
    const QList<QByteArray> parts = folded.chopped(2).split('\n');
    QCOMPARE(parts.size(), lines);
    QByteArray unfolded;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = parts.at(i);
        if (i + 1 < parts.size()) {
            QVERIFY(part.endsWith('\r'));
            part.chop(1);
        }
        QVERIFY2(part.size() <= 75, part.constData());
        if (i > 0) {
            QVERIFY(part.startsWith(' '));
            part.remove(0, 1);
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(part);
        QVERIFY2(!utf8.hasError(), qPrintable(QStringLiteral("a character split: ") + decoded));
        unfolded += part;
    }
    QCOMPARE(QString::fromUtf8(unfolded), line);
}

void tst_ics::escapesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << QStringLiteral("Физика - лекция")
                           << QStringLiteral("Физика - лекция");
    QTest::newRow("comma and semicolon")
        << QStringLiteral("Корпус 2, ауд. 5; вход") << QStringLiteral("Корпус 2\\, ауд. 5\\; вход");
    QTest::newRow("backslash before the rest")
        << QStringLiteral("C:\\учёба;") << QStringLiteral("C:\\\\учёба\\;");
    QTest::newRow("each kind of line break")
        << QStringLiteral("a\nb\r\nc\rd") << QStringLiteral("a\\nb\\nc\\nd");
    QTest::newRow("control characters go, the tab stays") << QStringLiteral("a") + QChar(0) +
                                                                 QStringLiteral("b\vc\x1b"
                                                                                "d\x7f"
                                                                                "e\tf\x1f")
                                                          << QStringLiteral("abcde\tf");
    QTest::newRow("colons and quotes stay")
        << QStringLiteral("12:20 \"А\"") << QStringLiteral("12:20 \"А\"");
}

void tst_ics::escapesText()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(IcsWriter::escapeText(text), escaped);
}

void tst_ics::leavesOutWhatCannotBeRead_data()
{
    QTest::addColumn<Week>("week");
    QTest::addColumn<CalendarTerm>("term");
    QTest::addColumn<int>("events");         // 0: no calendar at all
    QTest::addColumn<QString>("unreadable"); // day:slot of the lessons left out
    QTest::addColumn<QString>("says");       // part of the reason or the report

    QTest::newRow("the sample week: every lesson in")
        << m_sample << spring << 12 << QString() << QString();
    QTest::newRow("an empty week")
        << Week::newTimetable() << spring << 0 << QString() << QStringLiteral("нет ни одной пары");

    Week lunch = m_sample;
    lunch.setText(1, 3, QStringLiteral("12-30"));
    // Tuesday's and Thursday's double lessons keep their slot 2, Wednesday loses its slot 3.
    QTest::newRow("one slot's time unreadable")
        << lunch << spring << 11 << QStringLiteral("2:3 3:3 4:3")
        << QStringLiteral("«Вторник», 3 пара: время «12-30»");

    Week blank = m_sample;
    blank.setText(1, 4, QString());
    QTest::newRow("a slot without a time")
        << blank << spring << 11 << QStringLiteral("1:4")
        << QStringLiteral("«Понедельник», 4 пара: время не указано");

    Week noTimes = m_sample;
    for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot)
        noTimes.setText(1, slot, QStringLiteral("по звонку"));
    // Without a calendar, the reason alone is told: no lesson went in.
    QTest::newRow("no time readable") << noTimes << spring << 0 << QString()
                                      << QStringLiteral("Не удалось прочитать время ни одной пары");

    Week backwards = m_sample;
    backwards.setText(1, 3, QStringLiteral("9:00-9:45"));
    QTest::newRow("a time going back splits a double lesson")
        << backwards << spring << 14 << QString() << QString();

    QTest::newRow("a one-day term keeps that day's lessons")
        << m_sample << CalendarTerm(QDate(2027, 2, 1), QDate(2027, 2, 1)) << 3 << QString()
        << QString();
    QTest::newRow("a term on a day without lessons")
        << m_sample << CalendarTerm(QDate(2027, 2, 7), QDate(2027, 2, 7)) << 0 << QString()
        << QStringLiteral("С 07.02.2027 по 07.02.2027 нет ни одной пары");
    QTest::newRow("a term without days")
        << m_sample << CalendarTerm() << 0 << QString() << QStringLiteral("Не указаны");
    QTest::newRow("a term ending before it starts")
        << m_sample << CalendarTerm(QDate(2027, 6, 30), QDate(2027, 2, 1)) << 0 << QString()
        << QStringLiteral("раньше первого");
}

void tst_ics::leavesOutWhatCannotBeRead()
{
    QFETCH(Week, week);
    QFETCH(CalendarTerm, term);
    QFETCH(int, events);
    QFETCH(QString, unreadable);
    QFETCH(QString, says);

    const Result<IcsWriter::Calendar> result = IcsWriter::write(week, term, group, now);
    QCOMPARE(result.ok(), events > 0);
    QCOMPARE(result.reason().isEmpty(), events > 0);
    if (!result.ok()) {
        QVERIFY2(result.reason().contains(says), qPrintable(result.reason()));
        return;
    }
    QCOMPARE(result->bytes.count("BEGIN:VEVENT"), events);
    QCOMPARE(slotsText(result->unreadable), unreadable);
    QCOMPARE(result->unreadableReport.isEmpty(), unreadable.isEmpty());
    QVERIFY2(result->unreadableReport.contains(says), qPrintable(result->unreadableReport));
}

QTEST_GUILESS_MAIN(tst_ics)
#include "tst_ics.moc"
