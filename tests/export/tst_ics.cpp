#include "export/CalendarTerm.h"
#include "export/CalendarWeeks.h"
#include "export/IcsWriter.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

// The calendar's own rules: line folding and text escaping, what becomes of lessons whose times
// cannot be read, the events' identities, the days off and the cancelled lessons. What a
// calendar program reads from the file is checked by real iCalendar parsers
// (tests/python/check_ics.py and check_calendar.py).
class tst_ics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void foldsLines_data();
    void foldsLines();
    void escapesText_data();
    void escapesText();
    void leavesOutWhatCannotBeRead_data();
    void leavesOutWhatCannotBeRead();
    void identityFollowsTheLesson_data();
    void identityFollowsTheLesson();
    void daysOffAndWeeks_data();
    void daysOffAndWeeks();
    void goneLessonIsCancelledOnce();
    void twoWeeksShareWhatIsTheSame_data();
    void twoWeeksShareWhatIsTheSame();

private:
    Week m_sample;
};

Q_DECLARE_METATYPE(Week)
Q_DECLARE_METATYPE(CalendarTerm)
Q_DECLARE_METATYPE(QList<QDate>)

namespace {

const QString group = QStringLiteral("5b3f0c1e-9d2a-4f7e-8c61-2a4d9e0b7c13");
const QDateTime now(QDate(2027, 1, 20), QTime(9, 15), Qt::UTC);
const CalendarTerm spring(QDate(2027, 2, 1), QDate(2027, 6, 30));
const QTimeZone moscow("Europe/Moscow");

IcsWriter::Request request(const Week &week, const CalendarTerm &term = spring,
                           const QList<QDate> &daysOff = {})
{
    IcsWriter::Request asked = IcsWriter::everyWeek(week);
    asked.term = term;
    asked.zone = moscow;
    asked.daysOff = daysOff;
    asked.groupId = group;
    asked.title = QStringLiteral("ИВТ-21");
    return asked;
}

// The file's content lines, unfolded.
QList<QByteArray> contentLines(const QByteArray &bytes)
{
    QByteArray unfolded = bytes;
    unfolded.replace("\r\n ", "");
    QList<QByteArray> lines = unfolded.split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

// Each event's lines, by its SUMMARY (cancelled events have none: by their UID).
QMap<QString, QList<QByteArray>> eventsOf(const QByteArray &bytes)
{
    QMap<QString, QList<QByteArray>> events;
    QList<QByteArray> current;
    for (const QByteArray &line : contentLines(bytes)) {
        if (line == "BEGIN:VEVENT") {
            current.clear();
        } else if (line == "END:VEVENT") {
            QString key;
            for (const QByteArray &own : current) {
                if (own.startsWith("SUMMARY:"))
                    key = QString::fromUtf8(own.mid(8));
                else if (key.isEmpty() && own.startsWith("UID:"))
                    key = QString::fromUtf8(own.mid(4));
            }
            events.insert(key, current);
        } else {
            current.append(line);
        }
    }
    return events;
}

QByteArray lineOf(const QList<QByteArray> &event, const QByteArray &name)
{
    for (const QByteArray &line : event) {
        if (line.startsWith(name + ':') || line.startsWith(name + ';'))
            return line;
    }
    return QByteArray();
}

QList<QByteArray> properties(const QList<QByteArray> &event, const QByteArray &name)
{
    QList<QByteArray> found;
    for (const QByteArray &line : event) {
        if (line.startsWith(name + ':') || line.startsWith(name + ';'))
            found.append(line);
    }
    return found;
}

QSet<QByteArray> uidsOf(const QByteArray &bytes)
{
    QSet<QByteArray> uids;
    for (const QList<QByteArray> &event : eventsOf(bytes))
        uids.insert(lineOf(event, "UID"));
    return uids;
}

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
    QTest::newRow("no time readable")
        << noTimes << spring << 0
        << QStringLiteral("1:1 1:2 1:4 2:1 2:2 2:3 3:2 3:3 4:1 4:2 4:3 5:1 5:2 6:1")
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

    const Result<IcsWriter::Calendar> result = IcsWriter::write(request(week, term), now);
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
    QCOMPARE(result->written.size(), events);
}

void tst_ics::identityFollowsTheLesson_data()
{
    QTest::addColumn<Week>("after");
    QTest::addColumn<QString>("followed"); // a lesson whose identity must stay, by its SUMMARY
    QTest::addColumn<QString>("moved");    // its DTSTART after the edit; "": where it was
    QTest::addColumn<int>("shared");       // identities the exports before and after share

    const Lesson sport(QStringLiteral("Физкультура - практика"), QStringLiteral("Зал"));
    Week slot = m_sample;
    slot.setLesson(1, 4, Lesson());
    slot.setLesson(1, 6, sport);
    QTest::newRow("moved to another slot")
        << slot << sport.subjectCell() << QStringLiteral("20270201T165000") << 12;

    Week day = m_sample;
    day.setLesson(1, 4, Lesson());
    day.setLesson(7, 2, sport);
    QTest::newRow("moved to another day")
        << day << sport.subjectCell() << QStringLiteral("20270207T101000") << 12;

    Week room = m_sample;
    room.setLesson(2, 1, Lesson(QStringLiteral("Физика - семинар"), QStringLiteral("205")));
    QTest::newRow("another room and lesson type")
        << room << QStringLiteral("Физика - семинар") << QString() << 12;

    // Monday's two "Мат. анализ" lessons are the subject's first and second; Tuesday's
    // "Физика" lecture and double laboratory are that subject's first and second.
    Week shorter = m_sample;
    shorter.setLesson(2, 3, Lesson());
    QTest::newRow("a double lesson made single counts once as before")
        << shorter << QStringLiteral("Физика - лаб.") << QString() << 12;

    Week swapped = m_sample;
    swapped.setLesson(1, 1, m_sample.lesson(1, 2));
    swapped.setLesson(1, 2, m_sample.lesson(1, 1));
    QTest::newRow("the same subject's lessons swapped: both kept by their place")
        << swapped << QStringLiteral("Мат. анализ - практика") << QStringLiteral("20270201T083000")
        << 12;

    Week renamed = m_sample;
    renamed.setLesson(5, 1,
                      Lesson(QStringLiteral("Линейная алгебра - лекция"), QStringLiteral("101")));
    // The other lesson of the old subject becomes its first and takes that one's identity.
    QTest::newRow("a renamed subject is another lesson")
        << renamed << QStringLiteral("Алгебра - практика") << QStringLiteral("20270205T101000")
        << 11;

    Week added = m_sample;
    added.setLesson(7, 1,
                    Lesson(QStringLiteral("Мат. анализ - консультация"), QStringLiteral("214")));
    QTest::newRow("a lesson added after the others of its subject")
        << added << QStringLiteral("Мат. анализ - практика") << QString() << 12;
}

// An event's identity is the group's, the subject's and its place among that subject's
// lessons: it stays when the lesson moves or changes its room or type, so a re-import moves
// the event instead of doubling it.
void tst_ics::identityFollowsTheLesson()
{
    QFETCH(Week, after);
    QFETCH(QString, followed);
    QFETCH(QString, moved);
    QFETCH(int, shared);

    const Result<IcsWriter::Calendar> first = IcsWriter::write(request(m_sample), now);
    const Result<IcsWriter::Calendar> second = IcsWriter::write(request(after), now.addSecs(60));
    QVERIFY(first.ok() && second.ok());
    QCOMPARE((uidsOf(first->bytes) & uidsOf(second->bytes)).size(), shared);

    // The followed lesson's identity before the edit: its SUMMARY then, or the same lesson's
    // place (a changed type shows in the SUMMARY).
    const QList<QByteArray> event = eventsOf(second->bytes).value(followed);
    QVERIFY2(!event.isEmpty(), qPrintable(followed));
    const QByteArray uid = lineOf(event, "UID");
    bool found = false;
    for (const QList<QByteArray> &before : eventsOf(first->bytes)) {
        if (lineOf(before, "UID") != uid)
            continue;
        found = true;
        const QByteArray start = lineOf(before, "DTSTART");
        if (moved.isEmpty())
            QCOMPARE(lineOf(event, "DTSTART"), start);
        else
            QCOMPARE(lineOf(event, "DTSTART"), "DTSTART;TZID=Europe/Moscow:" + moved.toLatin1());
    }
    QVERIFY2(found, "the lesson got another identity");
    QVERIFY(lineOf(event, "SEQUENCE").mid(9).toLongLong() >
            lineOf(eventsOf(first->bytes).first(), "SEQUENCE").mid(9).toLongLong());

    // Another group's calendar of the same week shares none of them.
    IcsWriter::Request other = request(after);
    other.groupId = QStringLiteral("другая группа");
    QVERIFY(!uidsOf(IcsWriter::write(other, now)->bytes).intersects(uidsOf(second->bytes)));
}

void tst_ics::daysOffAndWeeks_data()
{
    QTest::addColumn<CalendarTerm>("term");
    QTest::addColumn<QList<QDate>>("daysOff");
    QTest::addColumn<int>("parity"); // -1: every week; else the week's WeekParity::Kind
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("start"); // DTSTART's local time; "": no such event
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("excluded"); // EXDATEs' local times

    const CalendarTerm autumn(QDate(2026, 9, 1), QDate(2026, 12, 31));
    const QString analysis = QStringLiteral("Мат. анализ - лекция"); // Monday, 8:30
    const QString until = QStringLiteral("UNTIL=20261231T205959Z");
    QTest::newRow("a weekly lesson from its first day in the term")
        << autumn << QList<QDate>() << -1 << analysis << QStringLiteral("20260907T083000")
        << QStringLiteral("FREQ=WEEKLY;") + until << QStringList();
    QTest::newRow("days off on its day excluded at its time, others not")
        << autumn << QList<QDate>{QDate(2026, 11, 4), QDate(2026, 11, 2), QDate(2026, 12, 28)} << -1
        << analysis << QStringLiteral("20260907T083000") << QStringLiteral("FREQ=WEEKLY;") + until
        << QStringList{QStringLiteral("20261102T083000"), QStringLiteral("20261228T083000")};
    QTest::newRow("a first day off moves the start to the next week")
        << autumn << QList<QDate>{QDate(2026, 9, 7)} << -1 << analysis
        << QStringLiteral("20260914T083000") << QStringLiteral("FREQ=WEEKLY;") + until
        << QStringList();
    QTest::newRow("every day of it off: no event")
        << CalendarTerm(QDate(2027, 1, 1), QDate(2027, 1, 8)) << QList<QDate>{QDate(2027, 1, 4)}
        << -1 << analysis << QString() << QString() << QStringList();
    QTest::newRow("a week of one kind every other week from its first such day")
        << autumn << QList<QDate>{QDate(2026, 9, 14), QDate(2026, 9, 21)}
        << int(WeekParity::Kind::Denominator) << analysis << QStringLiteral("20260907T083000")
        << QStringLiteral("FREQ=WEEKLY;INTERVAL=2;") + until
        << QStringList{QStringLiteral("20260921T083000")};
}

void tst_ics::daysOffAndWeeks()
{
    QFETCH(CalendarTerm, term);
    QFETCH(QList<QDate>, daysOff);
    QFETCH(int, parity);
    QFETCH(QString, summary);
    QFETCH(QString, start);
    QFETCH(QString, rule);
    QFETCH(QStringList, excluded);

    IcsWriter::Request asked = request(m_sample, term, daysOff);
    if (parity >= 0) {
        // The term's first week, that of 1 September, is a numerator one.
        asked.weeks.first().parity = static_cast<WeekParity::Kind>(parity);
    }
    const Result<IcsWriter::Calendar> result = IcsWriter::write(asked, now);
    QVERIFY2(result.ok(), qPrintable(result.reason()));
    const QList<QByteArray> event = eventsOf(result->bytes).value(summary);
    if (start.isEmpty()) {
        QVERIFY(event.isEmpty());
        return;
    }
    const QByteArray zone = "TZID=Europe/Moscow:";
    QCOMPARE(lineOf(event, "DTSTART"), "DTSTART;" + zone + start.toLatin1());
    QCOMPARE(lineOf(event, "RRULE"), "RRULE:" + rule.toLatin1());
    QList<QByteArray> exdates;
    for (const QString &at : excluded)
        exdates.append("EXDATE;" + zone + at.toLatin1());
    QCOMPARE(properties(event, "EXDATE"), exdates);
}

// A lesson the last export wrote and this one has not comes once more, cancelled, so that a
// client that honours it removes it; the export after that no longer knows it.
void tst_ics::goneLessonIsCancelledOnce()
{
    const Result<IcsWriter::Calendar> first = IcsWriter::write(request(m_sample), now);
    QVERIFY2(first.ok(), qPrintable(first.reason()));
    QCOMPARE(first->cancelled, 0);
    Week without = m_sample;
    without.setLesson(6, 1, Lesson()); // Saturday's "Философия - семинар"
    IcsWriter::Request second = request(without);
    second.previous = first->written;
    const Result<IcsWriter::Calendar> cancelling = IcsWriter::write(second, now.addSecs(60));
    QVERIFY2(cancelling.ok(), qPrintable(cancelling.reason()));
    QCOMPARE(cancelling->cancelled, 1);
    QCOMPARE(cancelling->written.size(), 11);

    const QByteArray gone =
        lineOf(eventsOf(first->bytes).value(QStringLiteral("Философия - семинар")), "UID");
    const QList<QByteArray> cancelled =
        eventsOf(cancelling->bytes).value(QString::fromUtf8(gone.mid(4)));
    QVERIFY(!cancelled.isEmpty());
    QCOMPARE(lineOf(cancelled, "STATUS"), QByteArray("STATUS:CANCELLED"));
    QCOMPARE(lineOf(cancelled, "DTSTART"), QByteArray("DTSTART:20270206T053000Z"));
    QCOMPARE(lineOf(cancelled, "RRULE"), QByteArray("RRULE:FREQ=WEEKLY;UNTIL=20270630T205959Z"));
    QVERIFY(contentLines(cancelling->bytes).contains("METHOD:PUBLISH"));

    // Exported again within the same second: still a higher SEQUENCE, or clients keep the old.
    IcsWriter::Request third = request(without);
    third.previous = cancelling->written;
    const Result<IcsWriter::Calendar> after = IcsWriter::write(third, now.addSecs(60));
    QVERIFY2(after.ok(), qPrintable(after.reason()));
    QCOMPARE(after->cancelled, 0);
    QCOMPARE(after->written.first().sequence, cancelling->written.first().sequence + 1);
    QVERIFY(!after->bytes.contains(gone.mid(4)));
    QVERIFY(!after->bytes.contains("CANCELLED"));
}

void tst_ics::twoWeeksShareWhatIsTheSame_data()
{
    QTest::addColumn<Week>("numerator");
    QTest::addColumn<Week>("denominator");
    QTest::addColumn<int>("weekly");
    QTest::addColumn<int>("everyOther");
    QTest::addColumn<QString>("unreadable");

    QTest::newRow("the same weeks") << m_sample << m_sample << 12 << 0 << QString();
    Week noSport = m_sample;
    noSport.setLesson(1, 4, Lesson());
    QTest::newRow("a lesson of one week") << m_sample << noSport << 11 << 1 << QString();
    Week other = m_sample;
    other.setLesson(3, 2, Lesson(QStringLiteral("Социология - лекция"), QStringLiteral("Акт.")));
    QTest::newRow("another lesson in a slot") << m_sample << other << 11 << 2 << QString();
    Week room = m_sample;
    room.setLesson(1, 1, Lesson(QStringLiteral("Мат. анализ - лекция"), QStringLiteral("101")));
    QTest::newRow("another room") << m_sample << room << 11 << 2 << QString();
    Week single = m_sample;
    single.setLesson(2, 3, Lesson());
    QTest::newRow("a double lesson single in one week")
        << m_sample << single << 11 << 2 << QString();
    Week longer = m_sample;
    longer.setLesson(5, 3, longer.lesson(5, 2));
    QTest::newRow("a lesson longer in one week") << m_sample << longer << 11 << 2 << QString();

    Week byBell = m_sample;
    byBell.setText(1, 5, QStringLiteral("по звонку"));
    Week firstByBell = byBell;
    firstByBell.setLesson(1, 5, Lesson(QStringLiteral("Химия"), QStringLiteral("12")));
    Week secondByBell = byBell;
    secondByBell.setLesson(1, 5, Lesson(QStringLiteral("Биология"), QStringLiteral("14")));
    QTest::newRow("an unreadable slot told once")
        << firstByBell << secondByBell << 12 << 0 << QStringLiteral("1:5");
}

// A lesson the same in both weeks is one weekly event; every other lesson is its week's own,
// every other week, and its identity tells its week.
void tst_ics::twoWeeksShareWhatIsTheSame()
{
    QFETCH(Week, numerator);
    QFETCH(Week, denominator);
    QFETCH(int, weekly);
    QFETCH(int, everyOther);
    QFETCH(QString, unreadable);

    IcsWriter::Request asked = request(numerator);
    asked.weeks = CalendarWeeks::two(numerator, denominator);
    const Result<IcsWriter::Calendar> result = IcsWriter::write(asked, now);
    QVERIFY(result.ok());
    QCOMPARE(result->events, weekly + everyOther);
    QCOMPARE(result->bytes.count(";INTERVAL=2;"), everyOther);
    QCOMPARE(slotsText(result->unreadable), unreadable);
    QSet<QByteArray> uids;
    for (const CalendarHistory::Event &event : result->written)
        uids.insert(event.uid);
    QCOMPARE(uids.size(), weekly + everyOther);
    // The weekly events are those of one week alone with the same lessons.
    const Result<IcsWriter::Calendar> alone = IcsWriter::write(request(numerator), now);
    QSet<QByteArray> weeklyAlone;
    for (const CalendarHistory::Event &event : alone->written)
        weeklyAlone.insert(event.uid);
    QCOMPARE(int((uids & weeklyAlone).size()), weekly);
}

QTEST_GUILESS_MAIN(tst_ics)
#include "tst_ics.moc"
