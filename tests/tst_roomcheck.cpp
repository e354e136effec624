// The room check over small groups' folders: which lessons of two groups hold one room at
// once, and which only look as if they did (a lecture together, an empty room, other bell
// times, the other week of the cycle); a damaged group skipped with its reason; and that the
// folders looked at stay exactly as they were.
#include "support/GroupFixture.h"

#include "group/GroupTerm.h"
#include "group/GroupTimetable.h"
#include "rooms/GroupFolder.h"
#include "rooms/RoomClashText.h"
#include "rooms/RoomName.h"
#include "rooms/RoomSurvey.h"
#include "settings/GroupSettings.h"
#include "timetable/Week.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Slot = GroupFixture::Slot;
constexpr int monday = 1;
constexpr int tuesday = 2;
constexpr int firstSlot = 1;
constexpr int secondSlot = 2;
constexpr int thirdSlot = 3;

GroupFixture group(const QString &name, const QList<Slot> &lessons)
{
    return GroupFixture(name, lessons);
}

GroupFixture withTimes(GroupFixture fixture, const QMap<int, QString> &times)
{
    fixture.times = times;
    return fixture;
}

GroupFixture withIni(GroupFixture fixture, const QString &ini)
{
    fixture.ini = ini;
    return fixture;
}

GroupFixture withTerm(GroupFixture fixture, const QDate &first, const QDate &last,
                      WeekParity::Kind firstWeek = WeekParity::Kind::Numerator)
{
    fixture.term = GroupTerm(first, last, firstWeek);
    return fixture;
}

// Every file under `folder` with its bytes and its time, and every folder: what a check must
// leave as it was.
QMap<QString, QString> treeOf(const QString &folder)
{
    QMap<QString, QString> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QString state = it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            state += QString::fromLatin1(file.readAll().toHex());
        tree.insert(path, state);
    }
    return tree;
}

} // namespace

class RoomCheckTest : public QObject {
    Q_OBJECT

private slots:
    void roomNames_data();
    void roomNames();
    void clashes_data();
    void clashes();
    void termReadAsTheWindowReadsIt_data();
    void termReadAsTheWindowReadsIt();
    void damagedGroupIsSkippedWithItsReason();
    void openGroupIsCheckedAsShown();
    void foldersBesideAreFoundAndLeftAsTheyWere();
};

void RoomCheckTest::roomNames_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("key");

    QTest::newRow("as written") << u"101"_s << u"101"_s;
    QTest::newRow("blanks round it") << u" 101 "_s << u"101"_s;
    QTest::newRow("the short word with a dot") << u"ауд. 101"_s << u"101"_s;
    QTest::newRow("the short word glued on") << u"Ауд.101"_s << u"101"_s;
    QTest::newRow("the whole word") << u"Аудитория  101"_s << u"101"_s;
    QTest::newRow("the case of a letter") << u"12А"_s << u"12а"_s;
    QTest::newRow("blanks inside made one") << u"Акт.   зал"_s << u"акт. зал"_s;
    QTest::newRow("a word that only begins like it") << u"аудиторная 5"_s << u"аудиторная 5"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("the word alone") << u"ауд."_s << QString();
}

void RoomCheckTest::roomNames()
{
    QFETCH(QString, room);
    QFETCH(QString, key);
    QCOMPARE(RoomName::key(room), key);
}

void RoomCheckTest::clashes_data()
{
    QTest::addColumn<QList<GroupFixture>>("groups");
    QTest::addColumn<QStringList>("found");

    const auto physics = [](const QString &room, int slot = firstSlot,
                            GroupFixture::Weeks weeks = GroupFixture::Every) {
        return Slot{monday, slot, u"Физика - лекция"_s, room, weeks};
    };
    const auto chemistry = [](const QString &room, int slot = firstSlot,
                              GroupFixture::Weeks weeks = GroupFixture::Every) {
        return Slot{monday, slot, u"Химия - практика"_s, room, weeks};
    };

    QTest::newRow("a clash") << QList{group(u"ИВТ-1"_s, {physics(u"101"_s)}),
                                      group(u"ИВТ-2"_s, {chemistry(u"101"_s)})}
                             << QStringList{u"Понедельник: ИВТ-1, 1 пара (8:30-10:00), «Физика - "
                                            u"лекция», аудитория «101» — ИВТ-2, 1 пара "
                                            u"(8:30-10:00), «Химия - практика», аудитория «101»"_s};
    QTest::newRow("a lecture together")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s)}), group(u"ИВТ-2"_s, {physics(u"101"_s)})}
        << QStringList();
    QTest::newRow("«ауд. 101» and « 101 » are one room")
        << QList{group(u"ИВТ-1"_s, {physics(u"ауд. 101"_s)}),
                 group(u"ИВТ-2"_s, {chemistry(u" 101 "_s)})}
        << QStringList{u"Понедельник: ИВТ-1, 1 пара (8:30-10:00), «Физика - лекция», аудитория "
                       u"«ауд. 101» — ИВТ-2, 1 пара (8:30-10:00), «Химия - практика», "
                       u"аудитория «101»"_s};
    QTest::newRow("an empty room")
        << QList{group(u"ИВТ-1"_s, {physics(QString())}), group(u"ИВТ-2"_s, {chemistry(QString())})}
        << QStringList();
    QTest::newRow("other rooms, other days")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s), Slot{tuesday, 1, u"Химия"_s, u"102"_s}}),
                 group(u"ИВТ-2"_s, {chemistry(u"102"_s), Slot{tuesday, 1, u"Химия"_s, u"101"_s}})}
        << QStringList();
    QTest::newRow("other bell times that overlap: the first slot and the second")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s, secondSlot)}),
                 withTimes(group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot)}),
                           {{firstSlot, u"11:00-12:30"_s}})}
        << QStringList{u"Понедельник: ИВТ-1, 2 пара (10:10-11:40), «Физика - лекция», аудитория "
                       u"«101» — ИВТ-2, 1 пара (11:00-12:30), «Химия - практика», аудитория "
                       u"«101»"_s};
    QTest::newRow("other bell times that do not: one ends as the other starts")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s, firstSlot)}),
                 withTimes(group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot)}),
                           {{firstSlot, u"10:00-11:30"_s}})}
        << QStringList();
    QTest::newRow("a time that cannot be read compares by the slot's number")
        << QList{withTimes(group(u"ИВТ-1"_s,
                                 {physics(u"101"_s, firstSlot), chemistry(u"102"_s, secondSlot)}),
                           {{firstSlot, u"утро"_s}, {secondSlot, u"днём"_s}}),
                 group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot), physics(u"102"_s, thirdSlot)})}
        << QStringList{u"Понедельник: ИВТ-1, 1 пара (утро), «Физика - лекция», аудитория «101» — "
                       u"ИВТ-2, 1 пара (8:30-10:00), «Химия - практика», аудитория «101»"_s};
    QTest::newRow("числитель and знаменатель of two groups of two weeks")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s, firstSlot, GroupFixture::Numerator)}),
                 group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot, GroupFixture::Denominator)})}
        << QStringList();
    QTest::newRow("the числитель of both")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s, firstSlot, GroupFixture::Numerator)}),
                 group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot, GroupFixture::Numerator)})}
        << QStringList{u"Понедельник: ИВТ-1 (числитель), 1 пара (8:30-10:00), «Физика - "
                       u"лекция», аудитория «101» — ИВТ-2 (числитель), 1 пара (8:30-10:00), "
                       u"«Химия - практика», аудитория «101»"_s};
    QTest::newRow("a weekly lesson and one of the знаменатель")
        << QList{group(u"ИВТ-1"_s, {physics(u"101"_s)}),
                 group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot, GroupFixture::Denominator)})}
        << QStringList{u"Понедельник: ИВТ-1, 1 пара (8:30-10:00), «Физика - лекция», аудитория "
                       u"«101» — ИВТ-2 (знаменатель), 1 пара (8:30-10:00), «Химия - "
                       u"практика», аудитория «101»"_s};
    // Both terms start on 1 September 2025, a Monday, the second group's with its знаменатель,
    // kept as the term dialog keeps them.
    const QDate september(2025, 9, 1);
    const QDate december(2025, 12, 30);
    QTest::newRow("terms of other parity: the числитель of one meets the знаменатель of the other")
        << QList{withTerm(
                     group(u"ИВТ-1"_s, {physics(u"101"_s, firstSlot, GroupFixture::Numerator),
                                        physics(u"102"_s, secondSlot, GroupFixture::Numerator)}),
                     september, december, WeekParity::Kind::Numerator),
                 withTerm(
                     group(u"ИВТ-2"_s, {chemistry(u"101"_s, firstSlot, GroupFixture::Denominator),
                                        chemistry(u"102"_s, secondSlot, GroupFixture::Numerator)}),
                     september, december, WeekParity::Kind::Denominator)}
        << QStringList{u"Понедельник: ИВТ-1 (числитель), 1 пара (8:30-10:00), «Физика - "
                       u"лекция», аудитория «101» — ИВТ-2 (знаменатель), 1 пара (8:30-10:00), "
                       u"«Химия - практика», аудитория «101»"_s};
    QTest::newRow("terms without a common day")
        << QList{withTerm(group(u"ИВТ-1"_s, {physics(u"101"_s)}), september, december),
                 withTerm(group(u"ИВТ-2"_s, {chemistry(u"101"_s)}), QDate(2026, 2, 9),
                          QDate(2026, 6, 30))}
        << QStringList();
    QTest::newRow("groups sorted as a person sorts them, numbers by their value")
        << QList{group(u"ИВТ-10"_s, {chemistry(u"101"_s)}), group(u"ИВТ-9"_s, {physics(u"101"_s)})}
        << QStringList{u"Понедельник: ИВТ-9, 1 пара (8:30-10:00), «Физика - лекция», аудитория "
                       u"«101» — ИВТ-10, 1 пара (8:30-10:00), «Химия - практика», аудитория "
                       u"«101»"_s};
}

void RoomCheckTest::clashes()
{
    QFETCH(QList<GroupFixture>, groups);
    QFETCH(QStringList, found);

    QTemporaryDir parent;
    QStringList folders;
    for (const GroupFixture &fixture : groups)
        folders.append(fixture.writeInto(parent.path()));
    const RoomSurvey::Result result = RoomSurvey::run(folders);
    QCOMPARE(result.groups.size(), groups.size());
    QVERIFY(result.skipped.isEmpty());
    QStringList lines;
    for (const RoomClash &clash : result.clashes)
        lines.append(RoomClashText::line(clash));
    QCOMPARE(lines, found);
}

void RoomCheckTest::termReadAsTheWindowReadsIt_data()
{
    QTest::addColumn<QString>("ini"); // empty: the term written by the program itself
    QTest::addColumn<int>("firstWeek");

    using Kind = WeekParity::Kind;
    QTest::newRow("kept by the program: the знаменатель first")
        << QString() << int(Kind::Denominator);
    QTest::newRow("kept by the program: the числитель first") << QString() << int(Kind::Numerator);
    QTest::newRow("by hand: знаменатель") << u"Знаменатель"_s << int(Kind::Denominator);
    QTest::newRow("by hand: 2") << u" 2 "_s << int(Kind::Denominator);
    QTest::newRow("by hand: числитель") << u"числитель"_s << int(Kind::Numerator);
    QTest::newRow("a word of nothing") << u"нечёт"_s << int(Kind::Numerator);
}

void RoomCheckTest::termReadAsTheWindowReadsIt()
{
    QFETCH(QString, ini);
    QFETCH(int, firstWeek);
    QTemporaryDir parent;
    GroupFixture fixture =
        group(u"ИВТ-1"_s,
              {Slot{monday, firstSlot, u"Физика - лекция"_s, u"101"_s, GroupFixture::Denominator}});
    const QDate first(2025, 9, 1);
    const QDate last(2025, 12, 30);
    if (ini.isEmpty())
        fixture.term = GroupTerm(first, last, WeekParity::Kind(firstWeek));
    else
        fixture.ini = u"[term]\nfirst=2025-09-01\nlast=2025-12-30\nparity="_s + ini + u'\n';
    const QString folder = fixture.writeInto(parent.path());
    if (ini.isEmpty()) {
        QFile written(QDir(folder).filePath(GroupSettings::fileName()));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray word =
            firstWeek == int(WeekParity::Kind::Denominator) ? "denominator" : "numerator";
        QVERIFY(written.readAll().contains("parity=" + word));
    }

    const GroupFolder::Read read = GroupFolder::read(folder);
    QCOMPARE(read.kind, GroupFolder::Kind::Group);
    QVERIFY(read.group.hasTwoWeeks());
    QCOMPARE(int(read.group.firstWeek), firstWeek);
    QVERIFY(read.group.term);
    QCOMPARE(read.group.term->first(), first);
    QCOMPARE(read.group.term->last(), last);
    // The window says the same of the same folder.
    GroupTimetable window;
    QVERIFY(window.load(folder).ok());
    QVERIFY(window.twoWeeks());
    QCOMPARE(int(window.term().firstWeek()), firstWeek);
}

void RoomCheckTest::damagedGroupIsSkippedWithItsReason()
{
    QTemporaryDir parent;
    GroupFixture damaged = group(u"ИВТ-2"_s, {});
    damaged.damaged = true;
    const QStringList folders = {
        group(u"ИВТ-1"_s, {Slot{monday, firstSlot, u"Физика"_s, u"101"_s}})
            .writeInto(parent.path()),
        damaged.writeInto(parent.path()),
        group(u"ИВТ-3"_s, {Slot{monday, firstSlot, u"Химия"_s, u"101"_s}}).writeInto(parent.path()),
    };
    const RoomSurvey::Result result = RoomSurvey::run(folders);
    QCOMPARE(result.groups.size(), 2);
    QCOMPARE(result.skipped.size(), 1);
    QCOMPARE(result.skipped.first().folder, QFileInfo(folders.at(1)).canonicalFilePath());
    const QString reason = result.skipped.first().reason;
    QVERIFY2(reason.contains(u"file.txt"_s) && reason.contains(u"неполный"_s), qPrintable(reason));
    QCOMPARE(result.clashes.size(), 1); // the others are checked all the same
}

void RoomCheckTest::openGroupIsCheckedAsShown()
{
    QTemporaryDir parent;
    const QString open = group(u"ИВТ-1"_s, {Slot{monday, firstSlot, u"Физика"_s, u"101"_s}})
                             .writeInto(parent.path());
    const QString other = group(u"ИВТ-2"_s, {Slot{monday, secondSlot, u"Химия"_s, u"101"_s}})
                              .writeInto(parent.path());
    // The window moved the lesson to the second slot and has not saved it.
    Week shown = Week::newTimetable();
    shown.setLesson(monday, secondSlot, Lesson(u"Физика"_s, u"101"_s));
    const RoomGroup openGroup = GroupFolder::shown(open, {shown}, GroupSettings::load(open));
    const RoomSurvey::Result result = RoomSurvey::run({open, other}, openGroup);
    QCOMPARE(result.groups.size(), 2);
    QCOMPARE(result.clashes.size(), 1);
    const RoomClash &clash = result.clashes.first();
    QVERIFY(clash.first.open);
    QCOMPARE(clash.first.title, u"ИВТ-1"_s);
    QCOMPARE(clash.first.slot, secondSlot);
    QCOMPARE(clash.second.title, u"ИВТ-2"_s);
}

void RoomCheckTest::foldersBesideAreFoundAndLeftAsTheyWere()
{
    QTemporaryDir parent;
    const QString open = group(u"ИВТ-1"_s, {Slot{monday, firstSlot, u"Физика"_s, u"101"_s}})
                             .writeInto(parent.path());
    group(u"ИВТ-2"_s, {Slot{monday, firstSlot, u"Химия"_s, u"101"_s, GroupFixture::Denominator}})
        .writeInto(parent.path());
    withIni(group(u"ИВТ-3"_s, {}), u"[weeks]\ntwo=true\n"_s).writeInto(parent.path());
    // A folder with a file.txt and nothing else of a group's, and one with no file.txt.
    QDir(parent.path()).mkpath(u"Фото"_s);
    QFile::copy(QDir(open).filePath(u"file.txt"_s), parent.path() + u"/Фото/file.txt"_s);
    QDir(parent.path()).mkpath(u"Документы"_s);
    const QMap<QString, QString> before = treeOf(parent.path());

    const QStringList beside = GroupFolder::beside(open);
    QCOMPARE(beside.size(), 5);
    QCOMPARE(beside.first(), QFileInfo(parent.path() + u"/Документы"_s).canonicalFilePath());
    const RoomSurvey::Result result = RoomSurvey::run(beside);
    QCOMPARE(result.groups.size(), 3);
    QCOMPARE(result.passedOver.size(), 2);
    QCOMPARE(result.clashes.size(), 1);
    QCOMPARE(result.groups.at(2).weeks.size(), 2); // two weeks asked for, file2.txt not yet there
    // Nothing written, nothing made: no zorvel.ini, no lock, no recovery copy beside the groups.
    QCOMPARE(treeOf(parent.path()), before);
}

QTEST_GUILESS_MAIN(RoomCheckTest)
#include "tst_roomcheck.moc"
