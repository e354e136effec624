// What the group's settings keep for its calendar: the term's days off as the user decided
// them, and what the last export wrote, read back as the next export needs them.
#include "calendar/CalendarHistory.h"
#include "calendar/TermSettings.h"
#include "export/CalendarExport.h"
#include "settings/GroupSettings.h"
#include "support/ScratchFolder.h"

#include <QTest>

class TermSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void daysOffAsDecided_data();
    void daysOffAsDecided();
    void historyReadsBackWhatItWrote();
    void secondWindowCancelsWhatTheFirstWrote();
};

Q_DECLARE_METATYPE(CalendarTerm)
Q_DECLARE_METATYPE(QList<QDate>)

void TermSettingsTest::daysOffAsDecided_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<CalendarTerm>("term");
    QTest::addColumn<QList<QDate>>("daysOff");

    const CalendarTerm spring(QDate(2027, 2, 8), QDate(2027, 6, 30));
    const QList<QDate> springHolidays{QDate(2027, 2, 23), QDate(2027, 3, 8), QDate(2027, 5, 1),
                                      QDate(2027, 5, 9), QDate(2027, 6, 12)};
    QTest::newRow("nothing decided: the fixed holidays")
        << QByteArray() << spring << springHolidays;
    QTest::newRow("days kept without a term: those and every holiday")
        << QByteArray("[term]\ndaysoff=2027-04-12\n") << spring
        << QList<QDate>{QDate(2027, 2, 23), QDate(2027, 3, 8), QDate(2027, 4, 12),
                        QDate(2027, 5, 1),  QDate(2027, 5, 9), QDate(2027, 6, 12)};
    QTest::newRow("every holiday unticked: none")
        << QByteArray("[term]\nfirst=2027-02-08\nlast=2027-06-30\ndaysoff=\n") << spring
        << QList<QDate>();
    QTest::newRow("a longer term: the decided days inside, holidays outside")
        << QByteArray("[term]\nfirst=2027-02-08\nlast=2027-04-30\ndaysoff=2027-03-09\n")
        << CalendarTerm(QDate(2026, 12, 28), QDate(2027, 6, 30))
        << QList<QDate>{QDate(2027, 1, 1), QDate(2027, 1, 2), QDate(2027, 1, 3),
                        QDate(2027, 1, 4), QDate(2027, 1, 5), QDate(2027, 1, 6),
                        QDate(2027, 1, 7), QDate(2027, 1, 8), QDate(2027, 3, 9),
                        QDate(2027, 5, 1), QDate(2027, 5, 9), QDate(2027, 6, 12)};
    QTest::newRow("a shorter term: only its own days")
        << QByteArray("[term]\nfirst=2027-02-08\nlast=2027-06-30\n"
                      "daysoff=2027-02-23,2027-06-12\n")
        << CalendarTerm(QDate(2027, 3, 1), QDate(2027, 5, 31)) << QList<QDate>();
    QTest::newRow("a day that is no date is left out")
        << QByteArray("[term]\nfirst=2027-02-08\nlast=2027-06-30\n"
                      "daysoff=2027-02-30, 2027-05-01 ,вчера\n")
        << spring << QList<QDate>{QDate(2027, 5, 1)};
}

void TermSettingsTest::daysOffAsDecided()
{
    QFETCH(QByteArray, settings);
    QFETCH(CalendarTerm, term);
    QFETCH(QList<QDate>, daysOff);
    ScratchFolder folder;
    if (!settings.isEmpty())
        folder.write(GroupSettings::fileName(), settings);
    QCOMPARE(TermSettings::daysOff(GroupSettings::load(folder.path()), term), daysOff);
}

// What an export wrote comes back as it was, through the file; a line that cannot be read is
// left out, the others stay.
void TermSettingsTest::historyReadsBackWhatItWrote()
{
    ScratchFolder folder;
    const QDateTime start(QDate(2027, 2, 8), QTime(5, 30), QTimeZone::utc());
    const QList<CalendarHistory::Event> events{
        {"a1@zorvel", start, start.addSecs(5400), "FREQ=WEEKLY;UNTIL=20270630T205959Z", 97000000},
        {"b2@zorvel", start.addDays(2), start.addDays(2).addSecs(5400),
         "FREQ=WEEKLY;INTERVAL=2;UNTIL=20270630T205959Z", 97000000},
    };
    GroupSettings settings = GroupSettings::load(folder.path());
    CalendarHistory::remember(&settings, events);
    QVERIFY(settings.keep().ok());
    QCOMPARE(CalendarHistory::read(GroupSettings::load(folder.path())), events);

    folder.write(GroupSettings::fileName(), folder.read(GroupSettings::fileName()) +
                                                "c3@zorvel=20270208T053000Z FREQ=WEEKLY 1\n"
                                                "d4@zorvel=вчера 20270208T070000Z FREQ=WEEKLY 1\n");
    QCOMPARE(CalendarHistory::read(GroupSettings::load(folder.path())), events);
}

// Two windows on one group, both opened before either exports: the second one's calendar
// cancels the lesson the first one's still holds, and passes its SEQUENCE in the same second.
void TermSettingsTest::secondWindowCancelsWhatTheFirstWrote()
{
    ScratchFolder folder;
    Week week = Week::newTimetable();
    week.setText(1, 1, QStringLiteral("8:30-10:00"));
    week.setText(1, 2, QStringLiteral("10:10-11:40"));
    week.setLesson(1, 1, Lesson(QStringLiteral("Физика - лекция"), QStringLiteral("101")));
    week.setLesson(1, 2, Lesson(QStringLiteral("Химия - лаб."), QStringLiteral("305")));
    TermChoice choice;
    choice.term = CalendarTerm(QDate(2027, 2, 8), QDate(2027, 6, 30));
    choice.zone = QTimeZone("Europe/Moscow");
    const QDateTime now(QDate(2027, 2, 1), QTime(9, 0), QTimeZone::utc());
    GroupSettings first = GroupSettings::load(folder.path());
    GroupSettings second = GroupSettings::load(folder.path());

    const Result<IcsWriter::Calendar> before = CalendarExport::write(
        IcsWriter::everyWeek(week).weeks, choice, &first, QStringLiteral("ИВТ-21"), now);
    QVERIFY2(before.ok(), qPrintable(before.reason()));
    QCOMPARE(before->written.size(), 2);
    QVERIFY(CalendarExport::keep(&first, *before).ok());

    Week without = week;
    without.setLesson(1, 2, Lesson());
    const Result<IcsWriter::Calendar> after = CalendarExport::write(
        IcsWriter::everyWeek(without).weeks, choice, &second, QStringLiteral("ИВТ-21"), now);
    QVERIFY2(after.ok(), qPrintable(after.reason()));
    QCOMPARE(after->cancelled, 1);
    QCOMPARE(after->written.size(), 1);
    QCOMPARE(after->written.first().uid, before->written.first().uid); // the same group's id
    QVERIFY(after->written.first().sequence > before->written.first().sequence);
    QVERIFY(after->bytes.contains("UID:" + before->written.last().uid + "\r\nSEQUENCE:"));
    QVERIFY(after->bytes.contains("STATUS:CANCELLED"));

    // Once kept, the file knows the cancelled lesson no more.
    QVERIFY(CalendarExport::keep(&second, *after).ok());
    QCOMPARE(CalendarHistory::read(GroupSettings::load(folder.path())), after->written);
}

QTEST_GUILESS_MAIN(TermSettingsTest)
#include "tst_termsettings.moc"
