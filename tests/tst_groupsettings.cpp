// The group's settings file zorvel.ini: what it reads back, what a damaged one gives, that only
// a value to keep writes it, that a second program's keys stay, and a folder that cannot be
// written keeping the values for the run with one note.
#include "settings/GroupSettings.h"
#include "settings/IniText.h"
#include "support/MountedFolder.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<IniText::Section>)

class tst_groupsettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textReadsBack_data();
    void textReadsBack();
    void textAsPeopleWriteIt_data();
    void textAsPeopleWriteIt();
    void damagedFileGivesWhatCanBeRead_data();
    void damagedFileGivesWhatCanBeRead();
    void readingWritesNothing();
    void keepWritesOnlyWhatChanged();
    void keepLeavesOtherProgramsKeys();
    void groupIdIsMadeOnceAndKeptOnlyWhenAsked();
    void groupIdWrittenByAnotherWindowIsTaken();
    void readOnlyFolderKeepsValuesForTheRun();

private:
    std::unique_ptr<ScratchFolder> m_dir;
};

namespace {

QList<IniText::Section> sectionsOf(const QList<IniText::Entry> &colours)
{
    return {IniText::Section{u"colours"_s, colours}};
}

} // namespace

void tst_groupsettings::init()
{
    m_dir = std::make_unique<ScratchFolder>();
}

void tst_groupsettings::cleanup()
{
    m_dir.reset();
}

void tst_groupsettings::textReadsBack_data()
{
    QTest::addColumn<QList<IniText::Section>>("sections");
    QTest::addColumn<QString>("text"); // as written

    QTest::newRow("plain keys and values")
        << QList<IniText::Section>{{u"group"_s, {{u"id"_s, u"3f2b"_s}}},
                                   {u"colours"_s,
                                    {{u"мат. анализ"_s, u"4"_s}, {u"физика"_s, u"7"_s}}}}
        << u"[group]\nid=3f2b\n\n[colours]\nмат. анализ=4\nфизика=7\n"_s;
    QTest::newRow("a line break in a subject")
        << sectionsOf({{u"физика\nпоток 2"_s, u"1"_s}}) << u"[colours]\n\"физика\\nпоток 2\"=1\n"_s;
    QTest::newRow("an equals sign in a key")
        << sectionsOf({{u"a=b"_s, u"1"_s}}) << u"[colours]\n\"a=b\"=1\n"_s;
    QTest::newRow("quotes and backslashes") << sectionsOf({{u"\"кавычки\" и \\"_s, u"1"_s}})
                                            << u"[colours]\n\"\\\"кавычки\\\" и \\\\\"=1\n"_s;
    QTest::newRow("what a comment or a heading starts with")
        << sectionsOf({{u"[x]"_s, u"1"_s}, {u";x"_s, u"2"_s}, {u"#x"_s, u"3"_s}})
        << u"[colours]\n\"[x]\"=1\n\";x\"=2\n\"#x\"=3\n"_s;
    QTest::newRow("blanks at the ends of a value, an empty value")
        << QList<IniText::Section>{{u"term"_s, {{u"zone"_s, u" a "_s}, {u"daysoff"_s, QString()}}}}
        << u"[term]\nzone=\" a \"\ndaysoff=\n"_s;
    QTest::newRow("an empty section is left out")
        << QList<IniText::Section>{{u"weeks"_s, {}}, {u"group"_s, {{u"id"_s, u"1"_s}}}}
        << u"[group]\nid=1\n"_s;
}

void tst_groupsettings::textReadsBack()
{
    QFETCH(QList<IniText::Section>, sections);
    QFETCH(QString, text);
    QCOMPARE(IniText::write(sections), text);
    const IniText::Parsed parsed = IniText::parse(text);
    QList<IniText::Section> expected;
    for (const IniText::Section &section : sections) {
        if (!section.entries.isEmpty())
            expected.append(section);
    }
    QCOMPARE(parsed.sections, expected);
    QCOMPARE(parsed.badLines, QList<int>());
}

void tst_groupsettings::textAsPeopleWriteIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<IniText::Section>>("sections");
    QTest::addColumn<QList<int>>("badLines");

    QTest::newRow("blanks around, CR LF, a mark at the start, comments")
        << u"\uFEFF; written by hand\r\n [colours] \r\n  физика = 7 \r\n# done\r\n"_s
        << sectionsOf({{u"физика"_s, u"7"_s}}) << QList<int>();
    QTest::newRow("a key twice: its first place, its last value")
        << u"[colours]\na=1\nb=2\na=3\n"_s << sectionsOf({{u"a"_s, u"3"_s}, {u"b"_s, u"2"_s}})
        << QList<int>();
    QTest::newRow("a section twice is one")
        << u"[colours]\na=1\n[group]\nid=x\n[colours]\nb=2\n"_s
        << QList<IniText::Section>{{u"colours"_s, {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}},
                                   {u"group"_s, {{u"id"_s, u"x"_s}}}}
        << QList<int>();
    QTest::newRow("lines not understood are passed over")
        << u"a=1\n[colours]\nnothing\nb=\"open\nc=\"x\" y\nd=\"\\q\"\ne=5\n"_s
        << sectionsOf({{u"e"_s, u"5"_s}}) << QList<int>{1, 3, 4, 5, 6};
    QTest::newRow("entries under a heading not understood are passed over")
        << u"[colours\na=1\n[group]\nid=2\n"_s
        << QList<IniText::Section>{{u"group"_s, {{u"id"_s, u"2"_s}}}} << QList<int>{1, 2};
}

void tst_groupsettings::textAsPeopleWriteIt()
{
    QFETCH(QString, text);
    QFETCH(QList<IniText::Section>, sections);
    QFETCH(QList<int>, badLines);
    const IniText::Parsed parsed = IniText::parse(text);
    QCOMPARE(parsed.sections, sections);
    QCOMPARE(parsed.badLines, badLines);
}

void tst_groupsettings::damagedFileGivesWhatCanBeRead_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: a folder in the file's place
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("note");

    QTest::newRow("not UTF-8") << QByteArray("[group]\nid=\xcf\xf0\xe8\n") << QString()
                               << u"записан не в кодировке UTF-8 и не прочитан"_s;
    QTest::newRow("a line not understood")
        << QByteArray("[group]\nid=5\nчто-то\n") << u"5"_s << u"непонятны строки 3"_s;
    QTest::newRow("a folder in its place")
        << QByteArray() << QString() << u"(на его месте находится папка)"_s;
}

void tst_groupsettings::damagedFileGivesWhatCanBeRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, id);
    QFETCH(QString, note);
    if (bytes.isEmpty())
        QVERIFY(QDir(m_dir->path()).mkdir(GroupSettings::fileName()));
    else
        m_dir->write(GroupSettings::fileName(), bytes);

    const GroupSettings settings = GroupSettings::load(m_dir->path());
    QCOMPARE(settings.groupId(), id);
    QVERIFY2(settings.note().contains(note), qPrintable(settings.note()));
    QVERIFY2(settings.note().contains(QDir::toNativeSeparators(m_dir->file(u"zorvel.ini"_s))),
             qPrintable(settings.note()));
}

void tst_groupsettings::readingWritesNothing()
{
    GroupSettings settings = GroupSettings::load(m_dir->path());
    QCOMPARE(settings.note(), QString());
    QCOMPARE(settings.groupId(), QString());
    settings.proposedGroupId(u"/fallback"_s);
    QVERIFY(settings.keep().ok());
    QVERIFY(!m_dir->exists(GroupSettings::fileName()));
}

void tst_groupsettings::keepWritesOnlyWhatChanged()
{
    // Written by hand: the same values keep the file as it is, comments and all.
    const QByteArray byHand("; мой файл\n[colours]\nфизика = 7\n");
    m_dir->write(GroupSettings::fileName(), byHand);
    GroupSettings settings = GroupSettings::load(m_dir->path());
    settings.setSection(u"colours"_s, {{u"физика"_s, u"7"_s}});
    QVERIFY(settings.keep().ok());
    QCOMPARE(m_dir->read(GroupSettings::fileName()), byHand);

    settings.setValue(u"colours"_s, u"химия"_s, u"2"_s);
    QVERIFY(settings.keep().ok());
    QCOMPARE(QString::fromUtf8(m_dir->read(GroupSettings::fileName())),
             u"[colours]\nфизика=7\nхимия=2\n"_s);
    QCOMPARE(GroupSettings::load(m_dir->path()).value(u"colours"_s, u"химия"_s), u"2"_s);
}

void tst_groupsettings::keepLeavesOtherProgramsKeys()
{
    GroupSettings mine = GroupSettings::load(m_dir->path());
    GroupSettings other = GroupSettings::load(m_dir->path());
    other.setValue(u"term"_s, u"first"_s, u"2026-09-01"_s);
    QVERIFY(other.keep().ok());

    mine.setValue(u"colours"_s, u"физика"_s, u"7"_s);
    QVERIFY(mine.keep().ok());
    const GroupSettings both = GroupSettings::load(m_dir->path());
    QCOMPARE(both.value(u"term"_s, u"first"_s), u"2026-09-01"_s);
    QCOMPARE(both.value(u"colours"_s, u"физика"_s), u"7"_s);
    QCOMPARE(mine.value(u"term"_s, u"first"_s), u"2026-09-01"_s);
}

void tst_groupsettings::groupIdIsMadeOnceAndKeptOnlyWhenAsked()
{
    GroupSettings settings = GroupSettings::load(m_dir->path());
    const QString id = settings.proposedGroupId(u"/fallback"_s);
    QVERIFY2(
        QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"_s)
            .match(id)
            .hasMatch(),
        qPrintable(id));
    QCOMPARE(settings.proposedGroupId(u"/fallback"_s), id);
    QCOMPARE(settings.groupId(), QString());
    QVERIFY(!m_dir->exists(GroupSettings::fileName()));

    QVERIFY(settings.keepGroupId().ok());
    QCOMPARE(GroupSettings::load(m_dir->path()).groupId(), id);
    // Another group, or this one read again, gets an id of its own or its own again.
    ScratchFolder elsewhere;
    QVERIFY(GroupSettings::load(elsewhere.path()).proposedGroupId(u"/fallback"_s) != id);
    QCOMPARE(GroupSettings::load(m_dir->path()).proposedGroupId(u"/fallback"_s), id);
}

void tst_groupsettings::groupIdWrittenByAnotherWindowIsTaken()
{
    GroupSettings late = GroupSettings::load(m_dir->path());
    GroupSettings early = GroupSettings::load(m_dir->path());
    const QString id = early.proposedGroupId(u"/fallback"_s);
    QVERIFY(early.keepGroupId().ok());

    QCOMPARE(late.proposedGroupId(u"/fallback"_s), id);
    late.setValue(u"colours"_s, u"физика"_s, u"7"_s);
    QVERIFY(late.keepGroupId().ok());
    QCOMPARE(GroupSettings::load(m_dir->path()).groupId(), id);
}

void tst_groupsettings::readOnlyFolderKeepsValuesForTheRun()
{
    MountedFolder folder;
    REQUIRE_MOUNTED(folder);
    folder.remountReadOnly();
    REQUIRE_MOUNTED(folder);

    GroupSettings settings = GroupSettings::load(folder.path());
    // What stands for the group is its folder's path, the same on every run.
    QCOMPARE(settings.proposedGroupId(u"/srv/группа"_s), u"/srv/группа"_s);
    settings.setValue(u"colours"_s, u"физика"_s, u"7"_s);
    const Outcome first = settings.keepGroupId();
    QVERIFY(!first.ok());
    QVERIFY2(first.reason().contains(u"открыт только для чтения"_s), qPrintable(first.reason()));
    QVERIFY2(first.reason().contains(u"действуют, пока папка открыта, но в ней не записаны"_s),
             qPrintable(first.reason()));

    // Told once; the values live on.
    settings.setValue(u"colours"_s, u"химия"_s, u"2"_s);
    QVERIFY(settings.keep().ok());
    QCOMPARE(settings.value(u"colours"_s, u"физика"_s), u"7"_s);
    QCOMPARE(settings.groupId(), u"/srv/группа"_s);
    QVERIFY(!QFileInfo::exists(folder.file(GroupSettings::fileName())));
}

QTEST_GUILESS_MAIN(tst_groupsettings)
#include "tst_groupsettings.moc"
