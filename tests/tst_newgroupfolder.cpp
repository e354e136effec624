// A new group's folder made from an open group's: which names are refused, what is copied and
// what is not, and a failure that leaves nothing behind.
#include "folders/NewGroupFolder.h"
#include "settings/GroupSettings.h"
#include "support/ScratchFolder.h"
#include "timetable/TimetableFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_newgroupfolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void namesAreChecked_data();
    void namesAreChecked();
    void copiesListsAndHeadingsOnly();
    void keepsTheTimetablesEncoding();
    void missingFilesAreNotMade();
    void failureLeavesNothing();

private:
    QString group() const { return m_root->file(u"ИВТ-21"_s); }
    QString made() const { return m_root->file(u"ИВТ-22"_s); }

    std::unique_ptr<ScratchFolder> m_root;
};

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Week weekIn(const QString &folder)
{
    return TimetableFile::load(QDir(folder).filePath(TimetableFile::fileName()))->week;
}

} // namespace

void tst_newgroupfolder::init()
{
    m_root = std::make_unique<ScratchFolder>();
    QVERIFY(QDir(m_root->path()).mkdir(u"ИВТ-21"_s));
    ScratchFolder::copySample(group());
}

void tst_newgroupfolder::cleanup()
{
    m_root.reset();
}

void tst_newgroupfolder::namesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // in the reason; "": allowed

    const QString unfit = u"не годится в имя папки"_s;
    QTest::newRow("a free name") << u"ИВТ-22"_s << QString();
    QTest::newRow("blanks at the ends are dropped") << u"  ИВТ-22 "_s << QString();
    QTest::newRow("empty") << QString() << u"Введите имя папки новой группы."_s;
    QTest::newRow("only blanks") << u"   "_s << u"Введите имя папки новой группы."_s;
    QTest::newRow("a slash") << u"ИВТ/22"_s << unfit;
    QTest::newRow("a backslash") << u"ИВТ\\22"_s << unfit;
    QTest::newRow("a colon") << u"ИВТ:22"_s << unfit;
    QTest::newRow("a line break") << u"ИВТ\n22"_s << unfit;
    QTest::newRow("the folder above") << u".."_s << unfit;
    QTest::newRow("the open group's own name") << u"ИВТ-21"_s << u"уже есть"_s;
    QTest::newRow("a file's name") << u"plain.txt"_s << u"уже есть"_s;
}

void tst_newgroupfolder::namesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    m_root->write(u"plain.txt"_s, "x");
    const Outcome checked = NewGroupFolder::check(group(), name);
    QCOMPARE(checked.ok(), refusal.isEmpty());
    QVERIFY2(checked.reason().contains(refusal), qPrintable(checked.reason()));
    if (!refusal.isEmpty()) {
        QVERIFY(!NewGroupFolder::create(group(), name).ok());
        QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{u"plain.txt"_s, u"ИВТ-21"_s}));
    }
}

void tst_newgroupfolder::copiesListsAndHeadingsOnly()
{
    GroupSettings old = GroupSettings::load(group());
    old.setSection(u"colours"_s, {{u"физика"_s, u"7"_s}});
    old.proposedGroupId(group());
    QVERIFY(old.keepGroupId().ok());
    const QByteArray timetableBefore = bytesOf(QDir(group()).filePath(u"file.txt"_s));

    QVERIFY(NewGroupFolder::create(group(), u" ИВТ-22 "_s).ok());

    for (const QString &list : {u"pr.txt"_s, u"tip.txt"_s, u"aud.txt"_s})
        QCOMPARE(bytesOf(QDir(made()).filePath(list)), bytesOf(QDir(group()).filePath(list)));
    const Week source = weekIn(group());
    const Week copy = weekIn(made());
    QVERIFY(copy.hasNoLessons());
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (TimetableLayout::isFixed(col, row))
                QCOMPARE(copy.text(col, row), source.text(col, row));
        }
    }
    const GroupSettings settings = GroupSettings::load(made());
    QVERIFY(!settings.groupId().isEmpty());
    QVERIFY(settings.groupId() != old.groupId());
    QCOMPARE(settings.section(u"colours"_s), QList<IniText::Entry>());
    QCOMPARE(
        QDir(made()).entryList(QDir::Files),
        (QStringList{u"aud.txt"_s, u"file.txt"_s, u"pr.txt"_s, u"tip.txt"_s, u"zorvel.ini"_s}));
    // The open group is as it was.
    QCOMPARE(bytesOf(QDir(group()).filePath(u"file.txt"_s)), timetableBefore);
}

void tst_newgroupfolder::keepsTheTimetablesEncoding()
{
    Week week = weekIn(group());
    week.setText(4, 0, u"Вторник ✓"_s); // a heading Windows-1251 cannot hold
    QVERIFY(
        TimetableFile::save(QDir(group()).filePath(u"file.txt"_s), week, TextEncoding::Utf8).ok());

    QVERIFY(NewGroupFolder::create(group(), u"ИВТ-22"_s).ok());

    const Result<TimetableFile::Loaded> copy =
        TimetableFile::load(QDir(made()).filePath(u"file.txt"_s));
    QVERIFY2(copy.ok(), qPrintable(copy.reason()));
    QCOMPARE(copy->encoding, TextEncoding::Utf8);
    QCOMPARE(copy->week.dayHeading(2), u"Вторник ✓"_s);
}

void tst_newgroupfolder::missingFilesAreNotMade()
{
    QVERIFY(QFile::remove(QDir(group()).filePath(u"aud.txt"_s)));
    QVERIFY(QFile::remove(QDir(group()).filePath(u"file.txt"_s)));

    QVERIFY(NewGroupFolder::create(group(), u"ИВТ-22"_s).ok());

    QVERIFY(!QFile::exists(QDir(made()).filePath(u"aud.txt"_s)));
    // Without a timetable to copy from, the new one has a new timetable's headings.
    QCOMPARE(weekIn(made()), Week::newTimetable());
}

void tst_newgroupfolder::failureLeavesNothing()
{
    // A list that cannot be read, found after the folder and the first list were made.
    QVERIFY(QFile::remove(QDir(group()).filePath(u"tip.txt"_s)));
    QVERIFY(QDir(group()).mkdir(u"tip.txt"_s));

    const Outcome created = NewGroupFolder::create(group(), u"ИВТ-22"_s);

    QVERIFY(!created.ok());
    QVERIFY2(
        created.reason().contains(QDir::toNativeSeparators(QDir(group()).filePath(u"tip.txt"_s))),
        qPrintable(created.reason()));
    QVERIFY(!QFileInfo::exists(made()));
}

QTEST_GUILESS_MAIN(tst_newgroupfolder)
#include "tst_newgroupfolder.moc"
