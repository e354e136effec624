// A choice list and its file: what each change writes, what it refuses, and how it meets a file
// another copy of the program has changed.
#include "entry/ChoiceList.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Kind = ChoiceList::Kind;

// Windows-1251 bytes written out by hand, so that the expectations do not lean on the encoder.
const QByteArray algebra("\xC0\xEB\xE3\xE5\xE1\xF0\xE0"); // Алгебра
const QByteArray physics("\xD4\xE8\xE7\xE8\xEA\xE0");     // Физика
const QByteArray chemistry("\xD5\xE8\xEC\xE8\xFF");       // Химия

QByteArray lines(const QList<QByteArray> &items)
{
    QByteArray bytes;
    for (const QByteArray &item : items)
        bytes += item + "\r\n";
    return bytes;
}

QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Reads the list of `kind` from its file in `folder`.
ChoiceList readList(Kind kind, const QString &folder)
{
    ChoiceList list(kind, folder);
    const Outcome read = list.read();
    if (!read.ok())
        qWarning("%s", qPrintable(read.reason()));
    return list;
}

} // namespace

class ChoiceListTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheFileAsItStands();
    void appendWritesTheWholeList_data();
    void appendWritesTheWholeList();
    void appendRefuses_data();
    void appendRefuses();
    void renameWritesAndRefuses_data();
    void renameWritesAndRefuses();
    void removeWrites();
    void sortsAsRussianDoes();
    void changeTakesTheFileAsItIsNow_data();
    void changeTakesTheFileAsItIsNow();
    void entryGoneMeanwhile_data();
    void entryGoneMeanwhile();
    void unreadableFileIsNeverWritten();
    void fullDiskKeepsTheFile();
};

void ChoiceListTest::readsTheFileAsItStands()
{
    ScratchFolder folder;
    ChoiceList missing(Kind::Rooms, folder.path());
    QVERIFY(missing.read().ok());
    QVERIFY(missing.entries().isEmpty());
    QCOMPARE(missing.placeholder(), QString(13, u'-'));

    // Empty items are entries too, as the dialog shows them.
    folder.write(u"pr.txt"_s, "\r\n" + algebra + "\r\n" + physics);
    QCOMPARE(readList(Kind::Subjects, folder.path()).entries(),
             QStringList({QString(), u"Алгебра"_s, u"Физика"_s}));
}

void ChoiceListTest::appendWritesTheWholeList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file yet") << int(Kind::Subjects) << QByteArray() << u"Физика"_s
                                 << lines({physics});
    QTest::newRow("after the others")
        << int(Kind::Subjects) << lines({algebra}) << u"Физика"_s << lines({algebra, physics});
    QTest::newRow("empty items left out") << int(Kind::Rooms) << QByteArray("\r\n101\r\n  \r\n102")
                                          << u"103"_s << lines({"101", "102", "103"});
    QTest::newRow("another case is another entry")
        << int(Kind::Subjects) << lines({physics}) << u"физика"_s
        << lines({physics, "\xF4\xE8\xE7\xE8\xEA\xE0"});
    QTest::newRow("UTF-8 stays UTF-8") << int(Kind::Types) << u"Лекция\r\n"_s.toUtf8()
                                       << u"Семинар"_s << u"Лекция\r\nСеминар\r\n"_s.toUtf8();
}

void ChoiceListTest::appendWritesTheWholeList()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    ScratchFolder folder;
    ChoiceList list(static_cast<Kind>(kind), folder.path());
    if (!before.isEmpty())
        folder.write(list.fileName(), before);
    QVERIFY(list.read().ok());
    const qsizetype shown = list.entries().size();

    const Outcome added = list.append(text);
    QVERIFY2(added.ok(), qPrintable(added.reason()));
    QCOMPARE(folder.read(list.fileName()), after);
    // The list as shown keeps what it showed and gains the entry at its end.
    QCOMPARE(list.entries().size(), shown + 1);
    QCOMPARE(list.entries().constLast(), text);
    QCOMPARE(folderEntries(folder.path()), QStringList{list.fileName()});
}

void ChoiceListTest::appendRefuses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a subject it holds")
        << int(Kind::Subjects) << u"Физика"_s << u"Предмет «Физика» уже есть в списке."_s;
    QTest::newRow("blanks around one it holds")
        << int(Kind::Subjects) << u"  Физика "_s << u"Предмет «Физика» уже есть в списке."_s;
    QTest::newRow("a type it holds")
        << int(Kind::Types) << u"лекция"_s << u"Тип занятия «лекция» уже есть в списке."_s;
    QTest::newRow("a room it holds")
        << int(Kind::Rooms) << u"305"_s << u"Аудитория «305» уже есть в списке."_s;
    QTest::newRow("empty") << int(Kind::Subjects) << QString()
                           << u"Пустая строка не может быть предметом."_s;
    QTest::newRow("blanks only") << int(Kind::Rooms) << u"   "_s
                                 << u"Пустая строка не может быть аудиторией."_s;
    QTest::newRow("the untouched hyphens")
        << int(Kind::Types) << QString(61, u'-')
        << u"Строка из одних дефисов не может быть типом занятия."_s;
    QTest::newRow("hyphens in blanks") << int(Kind::Subjects) << u" --- "_s
                                       << u"Строка из одних дефисов не может быть предметом."_s;
}

void ChoiceListTest::appendRefuses()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    ScratchFolder folder;
    folder.write(u"pr.txt"_s, lines({algebra, physics}));
    folder.write(u"tip.txt"_s, u"лекция\r\n"_s.toUtf8());
    folder.write(u"aud.txt"_s, lines({"101", "305"}));
    ChoiceList list = readList(static_cast<Kind>(kind), folder.path());
    const QByteArray before = folder.read(list.fileName());
    const QStringList shown = list.entries();

    const Outcome added = list.append(text);
    QVERIFY(!added.ok());
    QCOMPARE(added.reason(), reason);
    QCOMPARE(folder.read(list.fileName()), before);
    QCOMPARE(list.entries(), shown);
}

void ChoiceListTest::renameWritesAndRefuses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: renamed
    QTest::addColumn<QByteArray>("after");
    const QByteArray before = lines({algebra, physics, chemistry});
    QTest::newRow("a new name") << 1 << u"Физика-1"_s << QString()
                                << lines({algebra, "\xD4\xE8\xE7\xE8\xEA\xE0-1", chemistry});
    QTest::newRow("the same in another case")
        << 1 << u"ФИЗИКА"_s << QString() << lines({algebra, "\xD4\xC8\xC7\xC8\xCA\xC0", chemistry});
    QTest::newRow("unchanged") << 1 << u"Физика"_s << QString() << before;
    QTest::newRow("the name of another")
        << 1 << u"Химия"_s << u"Предмет «Химия» уже есть в списке."_s << before;
    QTest::newRow("empty") << 0 << u" "_s << u"Пустая строка не может быть предметом."_s << before;
    QTest::newRow("hyphens") << 2 << u"--"_s
                             << u"Строка из одних дефисов не может быть предметом."_s << before;
}

void ChoiceListTest::renameWritesAndRefuses()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(QByteArray, after);
    ScratchFolder folder;
    folder.write(u"pr.txt"_s, lines({algebra, physics, chemistry}));
    ChoiceList list = readList(Kind::Subjects, folder.path());

    const Outcome renamed = list.rename(index, text);
    QCOMPARE(renamed.reason(), reason);
    QCOMPARE(renamed.ok(), reason.isEmpty());
    QCOMPARE(folder.read(u"pr.txt"_s), after);
    QCOMPARE(readList(Kind::Subjects, folder.path()).entries(), list.entries());
}

void ChoiceListTest::removeWrites()
{
    ScratchFolder folder;
    folder.write(u"pr.txt"_s, lines({algebra, physics, chemistry}));
    ChoiceList list = readList(Kind::Subjects, folder.path());
    QVERIFY(list.remove(1).ok());
    QCOMPARE(folder.read(u"pr.txt"_s), lines({algebra, chemistry}));
    QVERIFY(list.remove(1).ok());
    QVERIFY(list.remove(0).ok());
    // The last entry gone leaves an empty file, not none: the list is still there, empty.
    QCOMPARE(folder.read(u"pr.txt"_s), QByteArray());
    QVERIFY(folder.exists(u"pr.txt"_s));
    QVERIFY(list.entries().isEmpty());
}

void ChoiceListTest::sortsAsRussianDoes()
{
    ScratchFolder folder;
    folder.write(u"aud.txt"_s,
                 u"Ауд. 10\r\nёж\r\n\r\nЕль\r\nАуд. 2\r\nбук\r\nЯсень\r\nЖасмин\r\n"_s.toUtf8());
    ChoiceList list = readList(Kind::Rooms, folder.path());
    QVERIFY(list.sort().ok());
    // "ё" among the "е", numbers by their value, case aside; the empty line is dropped.
    const QStringList sorted{u"Ауд. 2"_s, u"Ауд. 10"_s, u"бук"_s,  u"ёж"_s,
                             u"Ель"_s,    u"Жасмин"_s,  u"Ясень"_s};
    QCOMPARE(list.entries(), sorted);
    QCOMPARE(readList(Kind::Rooms, folder.path()).entries(), sorted);
}

void ChoiceListTest::changeTakesTheFileAsItIsNow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("append") << u"append"_s
                            << QStringList({u"Алгебра"_s, u"Физика"_s, u"Химия"_s, u"Геометрия"_s});
    QTest::newRow("remove") << u"remove"_s << QStringList({u"Физика"_s, u"Химия"_s});
    QTest::newRow("rename") << u"rename"_s
                            << QStringList({u"Высшая алгебра"_s, u"Физика"_s, u"Химия"_s});
    QTest::newRow("sort") << u"sort"_s << QStringList({u"Алгебра"_s, u"Физика"_s, u"Химия"_s});
}

// Another copy of the program adds "Физика" after this list was read: the change keeps it.
void ChoiceListTest::changeTakesTheFileAsItIsNow()
{
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    ScratchFolder folder;
    folder.write(u"pr.txt"_s, lines({algebra, chemistry}));
    ChoiceList list = readList(Kind::Subjects, folder.path());
    folder.write(u"pr.txt"_s, lines({algebra, physics, chemistry}));

    Outcome outcome = Outcome::failure(u"no change"_s);
    if (change == QLatin1String("append"))
        outcome = list.append(u"Геометрия"_s);
    else if (change == QLatin1String("remove"))
        outcome = list.remove(0);
    else if (change == QLatin1String("rename"))
        outcome = list.rename(0, u"Высшая алгебра"_s);
    else
        outcome = list.sort();
    QVERIFY2(outcome.ok(), qPrintable(outcome.reason()));
    QVERIFY(list.rereadByLastChange());
    QCOMPARE(list.entries(), after);
    QCOMPARE(readList(Kind::Subjects, folder.path()).entries(), after);
}

void ChoiceListTest::entryGoneMeanwhile_data()
{
    QTest::addColumn<bool>("rename");
    QTest::newRow("remove") << false;
    QTest::newRow("rename") << true;
}

void ChoiceListTest::entryGoneMeanwhile()
{
    QFETCH(bool, rename);
    ScratchFolder folder;
    folder.write(u"pr.txt"_s, lines({algebra, physics}));
    ChoiceList list = readList(Kind::Subjects, folder.path());
    folder.write(u"pr.txt"_s, lines({chemistry, algebra}));

    const Outcome outcome = rename ? list.rename(1, u"Механика"_s) : list.remove(1);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.reason(),
             u"«Физика» уже нет в списке предметов: файл «%1» изменила другая программа. Список "
             "прочитан заново."_s.arg(QDir::toNativeSeparators(folder.file(u"pr.txt"_s))));
    QCOMPARE(folder.read(u"pr.txt"_s), lines({chemistry, algebra}));
    QCOMPARE(list.entries(), QStringList({u"Химия"_s, u"Алгебра"_s}));
    // An entry that only moved is found where it now stands.
    QVERIFY(list.remove(1).ok());
    QCOMPARE(folder.read(u"pr.txt"_s), lines({chemistry}));
}

void ChoiceListTest::unreadableFileIsNeverWritten()
{
    ScratchFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(u"tip.txt"_s));
    ChoiceList list(Kind::Types, folder.path());
    const Outcome read = list.read();
    QVERIFY(!read.ok());
    QVERIFY2(read.reason().contains(QDir::toNativeSeparators(folder.file(u"tip.txt"_s))),
             qPrintable(read.reason()));
    QVERIFY(!list.isReadable());
    const QString refused =
        u"Файл «%1» не удалось прочитать, поэтому список типов занятий не изменён: его записи "
        "были бы потеряны."_s.arg(QDir::toNativeSeparators(folder.file(u"tip.txt"_s)));
    QCOMPARE(list.append(u"Лекция"_s).reason(), refused);
    QCOMPARE(list.sort().reason(), refused);
    QVERIFY(QFileInfo(folder.file(u"tip.txt"_s)).isDir());
}

void ChoiceListTest::fullDiskKeepsTheFile()
{
    FullDisk disk;
    REQUIRE_FULL_DISK(disk);
    ChoiceList list = readList(Kind::Subjects, disk.path());
    const QStringList shown = list.entries();
    QFile file(disk.file(u"pr.txt"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const Outcome added = list.append(u"Новый предмет"_s);
    QVERIFY(!added.ok());
    QVERIFY2(added.reason().contains(u"на диске нет места"_s), qPrintable(added.reason()));
    QCOMPARE(list.entries(), shown);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(disk.strayFiles(), QStringList());
}

QTEST_GUILESS_MAIN(ChoiceListTest)
#include "tst_choicelist.moc"
