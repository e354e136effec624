// A group of two alternating weeks without any window: file.txt stays the first week exactly,
// file2.txt beside it holds the second, [weeks] two= says which groups have one; a second file
// that is missing or damaged loses nothing; the save writes file2.txt first; the term tells
// which week is now.
#include "support/ScratchFolder.h"

#include "group/GroupTerm.h"
#include "group/GroupTimetable.h"
#include "recovery/RecoveryCopy.h"
#include "settings/GroupSettings.h"
#include "shared/Cp1251.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(WeekParity::Kind)

namespace {

constexpr int mondayCol = 2;
constexpr int mondayRoom = 3;
constexpr int firstSlot = 1;
const QString file1 = u"file.txt"_s;
const QString file2 = u"file2.txt"_s;
const QString ini = u"zorvel.ini"_s;

QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// The sample's file.txt with one line replaced: a file of the same encoding and line ends.
QByteArray withLine(const QByteArray &bytes, int index, const QByteArray &line)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines[index] = line + '\r';
    return lines.join('\n');
}

QByteArray cp1251(const QString &text)
{
    QByteArray bytes;
    return Cp1251::encode(text, bytes) ? bytes : QByteArray();
}

} // namespace

class TwoWeeksTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bothFilesSavedByteForByte();
    void oneWeekGroupWritesNothingNew();
    void damagedSecondFileStartsAsTheFirst_data();
    void damagedSecondFileStartsAsTheFirst();
    void secondFileWithoutTheKeyMakesTwoWeeks();
    void differingHeadingsTakeTheFirstWeeks();
    void turningOnAndOff_data();
    void turningOnAndOff();
    void secondWriteFailingKeepsTheMark();
    void firstWriteFailingWritesNothing();
    void recoveryCopyHoldsBothWeeks();
    void changedOnDiskAsksOfEitherFile_data();
    void changedOnDiskAsksOfEitherFile();
    void termTellsTheWeek_data();
    void termTellsTheWeek();
    void secondFileLeadingToTheFirstIsRefused();
    void removingTheSecondFileAsks_data();
    void removingTheSecondFileAsks();
    void secondFileTakesTheFirstsEncoding();

private:
    std::unique_ptr<ScratchFolder> m_dir;
    QByteArray m_first;
    QByteArray m_second;
};

void TwoWeeksTest::init()
{
    m_dir = std::make_unique<ScratchFolder>();
    m_dir->seedFromSample();
    m_first = m_dir->read(file1);
    // Monday's first slot holds another lesson in the знаменатель.
    const int subject = TimetableLayout::itemIndex(mondayCol, firstSlot);
    const int room = TimetableLayout::itemIndex(mondayRoom, firstSlot);
    m_second = withLine(withLine(m_first, subject, cp1251(u"Химия - лаб."_s)), room, "305");
    QVERIFY(m_second != m_first);
}

void TwoWeeksTest::cleanup()
{
    m_dir.reset();
}

void TwoWeeksTest::bothFilesSavedByteForByte()
{
    m_dir->write(file2, m_second);
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(group.loadNotes().isEmpty());
    QVERIFY(group.twoWeeks());
    QVERIFY(!group.isModified());
    QCOMPARE(group.week(GroupTimetable::secondWeek).text(mondayCol, firstSlot), u"Химия - лаб."_s);
    QCOMPARE(group.week(GroupTimetable::secondWeek).text(mondayRoom, firstSlot), u"305"_s);
    QVERIFY(group.weeksDiffer());

    // Saved unchanged: both files as they were, to the byte.
    QVERIFY(group.save().ok());
    QCOMPARE(m_dir->read(file1), m_first);
    QCOMPARE(m_dir->read(file2), m_second);
}

void TwoWeeksTest::oneWeekGroupWritesNothingNew()
{
    const QMap<QString, QByteArray> before = filesOf(m_dir->path());
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(!group.twoWeeks());
    QCOMPARE(filesOf(m_dir->path()), before); // a read writes nothing
    QVERIFY(group.save().ok());
    QVERIFY(group.keepSettings().ok());
    QCOMPARE(m_dir->read(file1), m_first);
    QVERIFY(!m_dir->exists(file2));
    QVERIFY(!m_dir->read(ini).contains("[weeks]")); // one week keeps no word of weeks
}

void TwoWeeksTest::damagedSecondFileStartsAsTheFirst_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");

    QTest::newRow("missing") << false << QByteArray() << u"не найден"_s;
    QTest::newRow("short") << true << QByteArray("one\r\ntwo\r\n") << u"неполный"_s;
    // A folder where the file should be cannot be read, by root either.
    QTest::newRow("unreadable") << true << QByteArray() << u"file2.txt"_s;
}

void TwoWeeksTest::damagedSecondFileStartsAsTheFirst()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    if (present && bytes.isEmpty())
        QVERIFY(QDir(m_dir->path()).mkdir(file2));
    else if (present)
        m_dir->write(file2, bytes);
    const QMap<QString, QByteArray> before = filesOf(m_dir->path());

    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(group.twoWeeks());
    QCOMPARE(group.loadNotes().size(), 1);
    QVERIFY2(group.loadNotes().first().contains(told), qPrintable(group.loadNotes().first()));
    QVERIFY(group.loadNotes().first().contains(u"копия числителя"_s));
    QCOMPARE(group.week(GroupTimetable::secondWeek), group.week(GroupTimetable::firstWeek));
    QVERIFY(group.isModified()); // the copy is not on disk yet
    QCOMPARE(filesOf(m_dir->path()), before);
    QCOMPARE(group.savedWeek().items(), group.week(GroupTimetable::firstWeek).items());
}

void TwoWeeksTest::secondFileWithoutTheKeyMakesTwoWeeks()
{
    m_dir->write(file2, m_second);
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(group.twoWeeks());
    QCOMPARE(group.loadNotes().size(), 1);
    QVERIFY(group.loadNotes().first().contains(u"две недели"_s));
    QVERIFY(!m_dir->exists(ini)); // said, not yet written
    QVERIFY(group.save().ok());
    QVERIFY(group.keepSettings().ok());
    QVERIFY(m_dir->read(ini).contains("[weeks]\ntwo=true"));
    GroupTimetable again;
    QVERIFY(again.load(m_dir->path()).ok());
    QVERIFY(again.loadNotes().isEmpty()); // told once
}

void TwoWeeksTest::differingHeadingsTakeTheFirstWeeks()
{
    // Monday's heading and the first slot's time differ in file2.txt.
    QByteArray second =
        withLine(m_second, TimetableLayout::itemIndex(mondayCol, 0), cp1251(u"Пн"_s));
    second = withLine(second, TimetableLayout::itemIndex(1, firstSlot), "8:00-9:30");
    m_dir->write(file2, second);
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QCOMPARE(group.loadNotes().size(), 1);
    QVERIFY(group.loadNotes().first().contains(u"отличаются"_s));
    const Week &first = group.week(GroupTimetable::firstWeek);
    const Week &other = group.week(GroupTimetable::secondWeek);
    QCOMPARE(other.dayHeading(1), first.dayHeading(1));
    QCOMPARE(other.slotTime(firstSlot), first.slotTime(firstSlot));
    QCOMPARE(other.text(mondayCol, firstSlot), u"Химия - лаб."_s); // the lessons stay its own
    QVERIFY(group.isModified());
    QVERIFY(group.save().ok());
    QCOMPARE(m_dir->read(file2), m_second);
}

void TwoWeeksTest::turningOnAndOff_data()
{
    QTest::addColumn<bool>("keepSecond");
    QTest::newRow("the числитель stays") << false;
    QTest::newRow("the знаменатель stays") << true;
}

void TwoWeeksTest::turningOnAndOff()
{
    QFETCH(bool, keepSecond);
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    const Week first = group.week(GroupTimetable::firstWeek);

    const CellChanges on = group.setTwoWeeks(true);
    QVERIFY(on.weeksToggled);
    QCOMPARE(on.week, GroupTimetable::secondWeek);
    QCOMPARE(group.week(GroupTimetable::secondWeek), first); // every lesson weekly
    QVERIFY(!group.weeksDiffer());
    QVERIFY(group.isModified());
    QVERIFY(!m_dir->exists(file2)); // nothing before a save
    QVERIFY(group.save().ok());
    QCOMPARE(m_dir->read(file2), m_first); // the same format, encoding and line ends
    QCOMPARE(m_dir->read(file1), m_first);

    group.apply(GroupTimetable::secondWeek, {CellEdit{mondayCol, firstSlot, u"Химия - лаб."_s}},
                ChangeKind::Lesson);
    group.setTwoWeeks(false,
                      keepSecond ? GroupTimetable::Keep::Second : GroupTimetable::Keep::First);
    QVERIFY(!group.twoWeeks());
    QCOMPARE(group.shownWeek(), GroupTimetable::firstWeek);
    QVERIFY(m_dir->exists(file2));
    QVERIFY(group.save().ok());
    QVERIFY(!m_dir->exists(file2));
    QCOMPARE(m_dir->read(file1) == m_first, !keepSecond);
    QVERIFY(!group.isModified());
    QCOMPARE(group.week().text(mondayCol, firstSlot),
             keepSecond ? u"Химия - лаб."_s : first.text(mondayCol, firstSlot));
}

void TwoWeeksTest::secondWriteFailingKeepsTheMark()
{
    m_dir->write(file2, m_second);
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    group.apply(GroupTimetable::secondWeek, {CellEdit{mondayRoom, firstSlot, u"412"_s}},
                ChangeKind::Lesson);
    group.apply(GroupTimetable::firstWeek, {CellEdit{mondayRoom, firstSlot, u"101"_s}},
                ChangeKind::Lesson);
    // file.txt cannot be replaced: a folder stands where it should be.
    QVERIFY(QFile::remove(m_dir->file(file1)));
    QVERIFY(QDir(m_dir->path()).mkdir(file1));

    bool wroteSome = false;
    const Outcome saved = group.save(&wroteSome);
    QVERIFY(!saved.ok());
    QVERIFY(wroteSome);
    QVERIFY2(saved.reason().contains(u"file2.txt» сохранён"_s), qPrintable(saved.reason()));
    QVERIFY(saved.reason().contains(u"file.txt» не сохранён"_s));
    QVERIFY(group.isModified());
    QVERIFY(QFileInfo(m_dir->file(file1)).isDir()); // whole as it was
    GroupTimetable reread;
    QVERIFY(reread.load(m_dir->path()).ok());
    QCOMPARE(reread.week(GroupTimetable::secondWeek).text(mondayRoom, firstSlot), u"412"_s);
}

void TwoWeeksTest::firstWriteFailingWritesNothing()
{
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    QVERIFY(QDir(m_dir->path()).mkdir(file2));
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    group.apply(GroupTimetable::firstWeek, {CellEdit{mondayRoom, firstSlot, u"101"_s}},
                ChangeKind::Lesson);
    bool wroteSome = true;
    QVERIFY(!group.save(&wroteSome).ok());
    QVERIFY(!wroteSome);
    QCOMPARE(m_dir->read(file1), m_first); // the second goes first: file.txt stays
    QVERIFY(group.isModified());
}

void TwoWeeksTest::recoveryCopyHoldsBothWeeks()
{
    Week base(TimetableLayout::newTimetable());
    Week first = base;
    first.setText(mondayCol, firstSlot, u"Физика - лекция"_s);
    Week second = base;
    second.setText(mondayCol, firstSlot, u"Химия - лаб. \"б\"\n😀"_s);
    RecoveryCopy copy(u"/группа"_s, QDateTime(QDate(2026, 9, 7), QTime(10, 0), QTimeZone::utc()),
                      base, first, u"host"_s, u"группы-id"_s);
    copy.setSecond(first, second);
    const Result<RecoveryCopy> read = RecoveryCopy::fromBytes(copy.toBytes());
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    QCOMPARE(read->groupId(), u"группы-id"_s);
    QCOMPARE(read->week(), first);
    QCOMPARE(read->base(), base);
    QVERIFY(read->second());
    QCOMPARE(read->second()->week, second);
    QCOMPARE(read->second()->base, first);

    // A copy of one week stays as it was written before two weeks existed.
    const RecoveryCopy one(u"/группа"_s, copy.time(), base, first, u"host"_s);
    QVERIFY(one.toBytes().contains("\"format\": 2"));
    QVERIFY(!one.toBytes().contains("texts2"));
    QVERIFY(!RecoveryCopy::fromBytes(one.toBytes())->second());
}

void TwoWeeksTest::changedOnDiskAsksOfEitherFile_data()
{
    QTest::addColumn<QString>("changed");
    QTest::newRow("file.txt") << file1;
    QTest::newRow("file2.txt") << file2;
}

void TwoWeeksTest::changedOnDiskAsksOfEitherFile()
{
    QFETCH(QString, changed);
    m_dir->write(file2, m_second);
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(group.questionsBeforeSave().value().isEmpty());
    m_dir->write(changed, m_dir->read(changed) + "\r\n");
    const QStringList questions = group.questionsBeforeSave().value();
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(u"/"_s + changed + u"»"_s), qPrintable(questions.first()));
    QVERIFY(questions.first().contains(u"изменён другой программой"_s));
}

void TwoWeeksTest::termTellsTheWeek_data()
{
    using Kind = WeekParity::Kind;
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<Kind>("firstWeek");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    const QDate wednesday(2026, 9, 2);
    const QDate end(2026, 12, 30);
    QTest::newRow("a Wednesday start, its first day")
        << wednesday << end << Kind::Numerator << wednesday << u"сейчас числитель, 1-я неделя"_s;
    QTest::newRow("a Wednesday start, the Monday after")
        << wednesday << end << Kind::Numerator << QDate(2026, 9, 7)
        << u"сейчас знаменатель, 2-я неделя"_s;
    QTest::newRow("the first week a знаменатель")
        << wednesday << end << Kind::Denominator << QDate(2026, 9, 6)
        << u"сейчас знаменатель, 1-я неделя"_s;
    QTest::newRow("a Sunday start: the next day is the second week")
        << QDate(2027, 2, 14) << QDate(2027, 6, 30) << Kind::Numerator << QDate(2027, 2, 15)
        << u"сейчас знаменатель, 2-я неделя"_s;
    // 2026 has 53 ISO weeks: the count of weeks goes on across New Year.
    QTest::newRow("across New Year") << wednesday << QDate(2027, 1, 31) << Kind::Numerator
                                     << QDate(2027, 1, 4) << u"сейчас числитель, 19-я неделя"_s;
    QTest::newRow("a day before the term")
        << wednesday << end << Kind::Numerator << QDate(2026, 9, 1) << QString();
    QTest::newRow("a day after the term")
        << wednesday << end << Kind::Numerator << QDate(2026, 12, 31) << QString();
    QTest::newRow("no term") << QDate() << QDate() << Kind::Numerator << wednesday << QString();
}

void TwoWeeksTest::termTellsTheWeek()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(WeekParity::Kind, firstWeek);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // Through the group's settings, as the dialog keeps it.
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(!m_dir->exists(ini));
    if (first.isValid()) {
        QVERIFY(group.setTerm(GroupTerm(first, last, firstWeek)).ok());
        QVERIFY(m_dir->read(ini).contains("[term]"));
    }
    GroupTimetable again;
    QVERIFY(again.load(m_dir->path()).ok());
    QCOMPARE(again.term().nowText(date), text);
}

QTEST_GUILESS_MAIN(TwoWeeksTest)
void TwoWeeksTest::secondFileLeadingToTheFirstIsRefused()
{
    // file2.txt made a link to file.txt by hand: saving the знаменатель through it and then the
    // числитель over it would leave one week in both files.
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    QVERIFY(QFile::link(m_dir->file(file1), m_dir->file(file2)));
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QVERIFY(group.twoWeeks());
    group.apply(GroupTimetable::secondWeek, {CellEdit{mondayCol, firstSlot, u"Химия - лаб."_s}},
                ChangeKind::Lesson);
    const Outcome saved = group.save();
    QVERIFY(!saved.ok());
    QVERIFY2(saved.reason().contains(u"ведёт к файлу"_s), qPrintable(saved.reason()));
    QCOMPARE(m_dir->read(file1), m_first);
    QVERIFY(group.isModified());
}

void TwoWeeksTest::removingTheSecondFileAsks_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("asked");
    QTest::newRow("changed by another program") << false << u"изменён другой программой"_s;
    QTest::newRow("unreadable at the load") << true << u"не удалось прочитать"_s;
}

void TwoWeeksTest::removingTheSecondFileAsks()
{
    QFETCH(bool, unreadable);
    QFETCH(QString, asked);
    m_dir->write(ini, "[weeks]\ntwo=true\n");
    if (unreadable)
        QVERIFY(QDir(m_dir->path()).mkdir(file2)); // a folder where the file should be
    else
        m_dir->write(file2, m_second);
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    if (!unreadable)
        m_dir->write(file2, m_second + "\r\n"); // another window's save of its знаменатель
    group.setTwoWeeks(false);
    const QStringList questions = group.questionsBeforeSave().value();
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(asked), qPrintable(questions.first()));
    QVERIFY(questions.first().contains(u"Удалить его"_s));
    QVERIFY(questions.first().contains(u"/"_s + file2 + u"»"_s));
}

void TwoWeeksTest::secondFileTakesTheFirstsEncoding()
{
    // A UTF-8 file.txt with a letter Windows-1251 lacks: its знаменатель is written in UTF-8 too.
    const QString kazakh = u"Қазақ тілі - практика"_s;
    const QByteArray utf8 =
        withLine(Cp1251::decode(m_first).toUtf8(), TimetableLayout::itemIndex(mondayCol, firstSlot),
                 kazakh.toUtf8());
    m_dir->write(file1, utf8);
    GroupTimetable group;
    QVERIFY(group.load(m_dir->path()).ok());
    QCOMPARE(group.week().text(mondayCol, firstSlot), kazakh);
    group.setTwoWeeks(true);
    const Outcome saved = group.save();
    QVERIFY2(saved.ok(), qPrintable(saved.reason()));
    QCOMPARE(m_dir->read(file2), utf8);
    QCOMPARE(m_dir->read(file1), utf8);
}

#include "tst_twoweeks.moc"
