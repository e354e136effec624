// Two copies of the program on one folder: neither may silently undo what the other wrote.
#include "entry/EntryResult.h"
#include "entry/frmpr.h"
#include "group/GroupTimetable.h"
#include "shared/Cp1251.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/frmzorvel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What happens to file.txt between the window's load and its save.
enum class Meanwhile {
    Nothing,     // the window itself saved it once more
    Rewritten,   // another copy saved another week, of the same size
    Touched,     // only its time changed
    Removed,     // it is gone
    CreatedLate, // it was missing at the load; another copy created it
};

const QString lesson = u"Химия - лекция"_s;

QByteArray cp1251(const QString &text)
{
    QByteArray bytes;
    Cp1251::encode(text, bytes);
    return bytes;
}

QString question(const ScratchFolder &folder)
{
    return u"Файл «%1» изменён другой программой после загрузки. "
           "Заменить его текущим расписанием?"_s.arg(
               QDir::toNativeSeparators(folder.file(u"file.txt"_s)));
}

// The line of the subject cell (2, 1), where the window puts its lesson.
QByteArray lineOfLesson(const QByteArray &file)
{
    return file.split('\n').value(TimetableLayout::itemIndex(2, 1)).trimmed();
}

// One entry dialog, opened as the timetable window opens it.
struct Dialog {
    Dialog() { timetable.setEnabled(false); }
    ~Dialog() { delete dialog; }
    Dialog(const Dialog &) = delete;
    Dialog &operator=(const Dialog &) = delete;

    // The group of the folder the test works in.
    static GroupTimetable *groupHere(GroupTimetable *group)
    {
        const Outcome loaded = group->load(QDir::currentPath());
        if (!loaded.ok())
            qWarning("%s", qPrintable(loaded.reason()));
        return group;
    }

    const qint16 py = 1;
    EntryResult result;
    GroupTimetable group;
    QWidget timetable;
    QPointer<frmpr> dialog = new frmpr(result, py, *groupHere(&group), &timetable);
};

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Meanwhile)

class tst_secondcopy : public QObject {
    Q_OBJECT

private slots:
    void saveAsksWhenTheFileChanged_data();
    void saveAsksWhenTheFileChanged();
    void addKeepsTheOtherCopysEntry_data();
    void addKeepsTheOtherCopysEntry();
};

void tst_secondcopy::saveAsksWhenTheFileChanged_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<int>("answer"); // to the question, if it comes
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("changed by another copy, No keeps it")
        << Meanwhile::Rewritten << int(Boxes::No) << true << false;
    QTest::newRow("changed by another copy, Yes replaces it")
        << Meanwhile::Rewritten << int(Boxes::Yes) << true << true;
    QTest::newRow("created by another copy after the load")
        << Meanwhile::CreatedLate << int(Boxes::No) << true << false;
    QTest::newRow("only touched") << Meanwhile::Touched << int(Boxes::No) << false << true;
    QTest::newRow("vanished") << Meanwhile::Removed << int(Boxes::No) << false << true;
    QTest::newRow("saved by this window before")
        << Meanwhile::Nothing << int(Boxes::No) << false << true;
}

void tst_secondcopy::saveAsksWhenTheFileChanged()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);

    ScratchFolder folder;
    if (meanwhile != Meanwhile::CreatedLate)
        folder.seedFromSample();
    const QString name = u"file.txt"_s;
    BoxScript boxes;
    frmzorvel w;
    QCoreApplication::processEvents();
    boxes.clear(); // a missing file is reported once the window is up
    w.grid()->applyChanges({CellEdit{2, 1, lesson}}, ChangeKind::Lesson);

    // The other copy's week differs from the loaded one in one byte only.
    QByteArray other = folder.read(name);
    switch (meanwhile) {
    case Meanwhile::Nothing:
        w.prosave();
        boxes.clear();
        break;
    case Meanwhile::Rewritten:
        other[other.indexOf('\n') - 1 - 1] ^= 1;
        folder.write(name, other);
        break;
    case Meanwhile::Touched: {
        QFile file(folder.file(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                 QFileDevice::FileModificationTime));
        break;
    }
    case Meanwhile::Removed:
        QVERIFY(QFile::remove(folder.file(name)));
        break;
    case Meanwhile::CreatedLate:
        other = cp1251(TimetableLayout::newTimetable().join(u"\r\n"_s) + u"\r\n"_s);
        folder.write(name, other);
        break;
    }
    if (asked)
        boxes.answer(answer);

    w.prosave();

    QStringList texts;
    for (const Boxes::Call &call : boxes.calls())
        texts.append(call.text);
    QStringList expected;
    if (asked)
        expected.append(question(folder));
    if (written)
        expected.append(u"Сохранено"_s);
    QCOMPARE(texts, expected);
    if (asked) {
        QCOMPARE(boxes.calls().first().buttons, int(Boxes::YesNo));
        QCOMPARE(boxes.calls().first().title, u"Зорвел v 0.1"_s);
    }
    const QByteArray now = folder.read(name);
    if (written)
        QCOMPARE(lineOfLesson(now), cp1251(lesson));
    else
        QCOMPARE(now, other);

    // Whatever was written is now this window's own: the next save asks nothing.
    boxes.clear();
    if (written) {
        w.prosave();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, u"Сохранено"_s);
    }
}

void tst_secondcopy::addKeepsTheOtherCopysEntry_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("subjects") << u"cmbpr"_s << u"cmd1"_s << u"pr.txt"_s << u"Предмет добавлен"_s;
    QTest::newRow("lesson types") << u"cmbtip"_s << u"cmd2"_s << u"tip.txt"_s << u"Тип добавлен"_s;
    QTest::newRow("rooms") << u"cmbaud"_s << u"cmd3"_s << u"aud.txt"_s << u"Аудитория добавлена"_s;
}

void tst_secondcopy::addKeepsTheOtherCopysEntry()
{
    QFETCH(QString, combo);
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, message);

    ScratchFolder folder;
    folder.write(file, cp1251(u"Первая\r\n"_s));
    BoxScript boxes;
    // Both dialogs read the list before either adds.
    Dialog a;
    Dialog b;
    QComboBox *boxA = a.dialog->findChild<QComboBox *>(combo);
    QComboBox *boxB = b.dialog->findChild<QComboBox *>(combo);
    QVERIFY(boxA && boxB);

    boxB->setEditText(u"Из второй"_s);
    b.dialog->findChild<QPushButton *>(button)->click();
    boxA->setEditText(u"Из первой"_s);
    a.dialog->findChild<QPushButton *>(button)->click();

    QCOMPARE(folder.read(file), cp1251(u"Первая\r\nИз второй\r\nИз первой\r\n"_s));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, u"Добавление"_s);
    // The open list shows the file as it now is, and the typed text stays.
    QCOMPARE(entries(boxA), QStringList({u"Первая"_s, u"Из второй"_s, u"Из первой"_s}));
    QCOMPARE(boxA->currentText(), u"Из первой"_s);

    // The other dialog's next add keeps this one's entry in turn.
    boxB->setEditText(u"Ещё из второй"_s);
    b.dialog->findChild<QPushButton *>(button)->click();
    QCOMPARE(folder.read(file), cp1251(u"Первая\r\nИз второй\r\nИз первой\r\nЕщё из второй\r\n"_s));
}

QTEST_MAIN(tst_secondcopy)
#include "tst_secondcopy.moc"
