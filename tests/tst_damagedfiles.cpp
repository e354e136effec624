// Damaged and hostile timetable files, each tried end to end on the real window: the program
// starts, reports only what it could not read, writes nothing until a save, and a save gives a
// well-formed file.
#include "entry/frmpr.h"
#include "support/BoxScript.h"
#include "support/GridHands.h"
#include "support/PaintedChange.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/frmzorvel.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

enum class Expect { Loads, FewerItems, ExtraLines, Unreadable };

QByteArray lines(int count, const QByteArray &text, const QByteArray &end)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += text + QByteArray::number(i) + end;
    return bytes;
}

QByteArray randomBytes(int size, bool withLineEnds)
{
    QRandomGenerator random(20261222);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        char c = char(random.bounded(256));
        if (withLineEnds && (c == '\r' || c == '\n' || c == ',' || c == '"'))
            c = 'x';
        bytes[i] = c;
    }
    if (withLineEnds) {
        for (int i = 40; i < size; i += 41) {
            bytes[i - 1] = '\r';
            bytes[i] = '\n';
        }
    }
    return bytes;
}

QStringList gridItems(FlexGrid *grid)
{
    QStringList items;
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 7; ++j)
            items << grid->week().text(k, j);
    return items;
}

QStringList listing(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

Q_DECLARE_METATYPE(Expect)

class DamagedFilesTest : public QObject {
    Q_OBJECT

private slots:
    void timetableFile_data();
    void timetableFile();
    void listFileThatIsAFolder();
};

void DamagedFilesTest::timetableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<bool>("sameBytes");

    QTest::newRow("random bytes in lines")
        << randomBytes(64 * 1024, true) << false << Expect::ExtraLines << false;
    QTest::newRow("NUL bytes") << lines(112, QByteArray("\0\xcf\xed\0", 4), "\r\n") << false
                               << Expect::Loads << true;
    QTest::newRow("50 MB") << lines(500000, QByteArray(96, 'x'), "\r\n") << false
                           << Expect::ExtraLines << false;
    QTest::newRow("one line of 10 MB")
        << QByteArray(10 * 1024 * 1024, 'y') << false << Expect::FewerItems << false;
    QTest::newRow("LF only") << lines(112, "\xcf\xed", "\n") << false << Expect::Loads << false;
    QTest::newRow("CR only") << lines(112, "\xcf\xed", "\r") << false << Expect::Loads << false;
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF") + lines(112, "Пн", "\r\n") << false << Expect::Loads << true;
    QTest::newRow("a mark before CP1251 text")
        << QByteArray("\xEF\xBB\xBF") + lines(112, "\xcf\xed", "\r\n") << false << Expect::Loads
        << true;
    QTest::newRow("empty file") << QByteArray() << false << Expect::FewerItems << false;
    QTest::newRow("a folder named file.txt") << QByteArray() << true << Expect::Unreadable << false;
}

void DamagedFilesTest::timetableFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QFETCH(Expect, expect);

    ScratchFolder dir;
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("file.txt")));
    else
        dir.write(QStringLiteral("file.txt"), bytes);
    const QStringList before = listing(dir.path());
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // A box only where the file could not be read, or held fewer or more than 112 items.
    QTRY_COMPARE(boxes.count(), expect == Expect::Loads ? 0 : 1);
    QCoreApplication::processEvents(); // the load's report, if any, has been shown by now
    QCOMPARE(boxes.count(), expect == Expect::Loads ? 0 : 1);
    if (expect == Expect::FewerItems)
        QVERIFY(boxes.last().text.contains(QStringLiteral("из 112")));
    if (expect == Expect::ExtraLines)
        QVERIFY2(boxes.last().text.contains(QStringLiteral(" после 112-й: они не показаны")),
                 qPrintable(boxes.last().text));
    if (expect == Expect::Unreadable)
        QVERIFY(boxes.last().text.contains(QStringLiteral("Не удалось прочитать")));

    // Responsive: the grid follows the user at once, and the click shows on screen in the
    // cells it concerns, the one left and the one clicked, and nowhere else.
    FlexGrid *grid = w.grid();
    const QRect left = grid->visualRect(grid->currentIndex());
    const QRect clicked = grid->visualRect(grid->model()->index(2, 4));
    const QRegion painted = PaintedChange::of(grid->viewport(), [&] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, clicked.center());
    });
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(grid->currentIndex().column(), 4);
    QVERIFY(painted.intersects(clicked));
    QVERIFY((painted - QRegion(left) - QRegion(clicked)).isEmpty());

    // Nothing is written until the user saves.
    QCOMPARE(listing(dir.path()), before);
    if (!folder)
        QCOMPARE(dir.read(QStringLiteral("file.txt")), bytes);

    boxes.clear();
    boxes.answer(Boxes::Yes); // replace the file that could not be read, or cut it, where asked
    w.prosave();
    if (folder) {
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Не удалось сохранить")));
        QVERIFY(QFileInfo(dir.file(QStringLiteral("file.txt"))).isDir());
        return;
    }
    QCOMPARE(boxes.last().text, QStringLiteral("Сохранено"));
    const QByteArray saved = dir.read(QStringLiteral("file.txt"));
    QVERIFY(saved.endsWith("\r\n"));
    QFETCH(bool, sameBytes);
    if (sameBytes)
        QCOMPARE(saved, bytes); // 112 plain CR LF lines come back byte for byte
    // Well formed: it reads back to exactly what the grid shows.
    frmzorvel reloaded;
    QCOMPARE(gridItems(reloaded.grid()), gridItems(grid));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.last().text, QStringLiteral("Сохранено")); // the saved file is whole
}

void DamagedFilesTest::listFileThatIsAFolder()
{
    ScratchFolder dir;
    dir.seedFromSample();
    QVERIFY(QFile::remove(dir.file(QStringLiteral("pr.txt"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pr.txt")));
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.count(), 0); // the lists are read when the dialog opens

    GridHands::doubleClick(w.grid(), 2, 1);
    frmpr *d = w.entryDialog();
    QVERIFY(d && d->isVisible());
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("pr.txt")));
    QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cmbpr"))->count(), 0);
    QVERIFY(d->findChild<QComboBox *>(QStringLiteral("cmbtip"))->count() > 0);

    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmd1")), Qt::LeftButton);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().title, QStringLiteral("Добавление"));
    QVERIFY(QFileInfo(dir.file(QStringLiteral("pr.txt"))).isDir());
}

QTEST_MAIN(DamagedFilesTest)
#include "tst_damagedfiles.moc"
