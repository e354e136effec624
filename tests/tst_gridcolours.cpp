// Subject colours in the timetable window: each lesson's two cells tinted with its subject's
// colour, dark text on the tint whatever the theme, the colours following every change, and
// the current cell still plain to see over a tint.
#include "colours/SubjectPalette.h"
#include "edit/EditHistory.h"
#include "support/BoxScript.h"
#include "support/SampleWindow.h"
#include "support/ScratchFolder.h"
#include "timetable/FlexGrid.h"
#include "timetable/GridCellDelegate.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"
#include "timetable/frmzorvel.h"

#include <QDir>
#include <QMap>
#include <QPalette>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QList<CellEdit>)

// Changes applied one after the other.
using Changes = QList<QList<CellEdit>>;
Q_DECLARE_METATYPE(Changes)

namespace {

// In the sample week: Tuesday's slots 1 to 3 are physics, as a lecture and twice as a lab;
// Wednesday's slot 2 is history, slot 3 English; Monday's slot 4 is sport in the gym; Monday's
// slot 5 is free. History's name hashes to the colour English has, so it took the next one.
constexpr int tuesday = 4;
constexpr int wednesday = 6;
constexpr int monday = 2;

QColor toColor(Rgb rgb)
{
    return QColor(rgb.red(), rgb.green(), rgb.blue());
}

Week sampleWeek()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

QImage shot(FlexGrid *grid)
{
    return grid->viewport()->grab().toImage();
}

// The cell's background as painted, a few pixels in from its corner: inside any frame, away
// from the centred text.
QColor paintedBackground(FlexGrid *grid, const QImage &image, int col, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    return image.pixelColor((cell.topLeft() + QPoint(4, 4)) * image.devicePixelRatio());
}

// The darkest grey level painted inside the cell: where its text is.
int darkestGrey(FlexGrid *grid, const QImage &image, int col, int row)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    const QRect pixels(cell.topLeft() * ratio, cell.size() * ratio);
    int darkest = 255;
    for (int y = pixels.top() + 4; y < pixels.bottom() - 4; ++y) {
        for (int x = pixels.left() + 4; x < pixels.right() - 4; ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// Every editable cell's painted background.
QMap<QPair<int, int>, QRgb> paintedBackgrounds(FlexGrid *grid)
{
    const QImage image = shot(grid);
    QMap<QPair<int, int>, QRgb> found;
    for (int col = TimetableLayout::fixedCols; col < TimetableLayout::cols; ++col) {
        for (int row = TimetableLayout::firstSlot; row <= TimetableLayout::lastSlot; ++row)
            found.insert({col, row}, paintedBackground(grid, image, col, row).rgb());
    }
    return found;
}

} // namespace

class GridColoursTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colourFollowsAnEdit_data();
    void colourFollowsAnEdit();
    void clearLeavesNoColour();
    void colourFollowsUndoAndRedo();
    void sameSubjectSameColourInSlotsAndStarts();
    void subjectKeepsItsColour_data();
    void subjectKeepsItsColour();
    void coloursAreKeptAtASave();
    void coloursThatCannotBeKeptAreToldOnce();
    void tintedTextIsDark_data();
    void tintedTextIsDark();
    void currentCellIsFramed_data();
    void currentCellIsFramed();

private:
    FlexGrid *grid() const { return m_sample->window()->grid(); }
    QColor plain() const { return grid()->palette().color(QPalette::Base); }

    std::unique_ptr<SampleWindow> m_sample;
};

void GridColoursTest::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void GridColoursTest::cleanup()
{
    m_sample.reset();
}

void GridColoursTest::colourFollowsAnEdit_data()
{
    QTest::addColumn<QList<CellEdit>>("edits");
    QTest::addColumn<int>("col"); // the subject cell looked at, with its room cell
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("tinted");

    QTest::newRow("a lesson written into a free slot")
        << QList<CellEdit>{{monday, 5, QStringLiteral("Химия - лекция")},
                           {monday + 1, 5, QStringLiteral("202")}}
        << monday << 5 << true;
    QTest::newRow("a lesson's subject replaced")
        << QList<CellEdit>{{tuesday, 1, QStringLiteral("История - лекция")}} << tuesday << 1
        << true;
    QTest::newRow("a lesson emptied")
        << QList<CellEdit>{{tuesday, 1, QString()}, {tuesday + 1, 1, QString()}} << tuesday << 1
        << false;
    QTest::newRow("the subject emptied, the room left")
        << QList<CellEdit>{{monday, 4, QString()}} << monday << 4 << false;
    QTest::newRow("a room without a subject")
        << QList<CellEdit>{{monday + 1, 5, QStringLiteral("101")}} << monday << 5 << false;
    QTest::newRow("a type without a subject")
        << QList<CellEdit>{{monday, 5, QStringLiteral(" - лекция")},
                           {monday + 1, 5, QStringLiteral("101")}}
        << monday << 5 << false;
}

void GridColoursTest::colourFollowsAnEdit()
{
    QFETCH(QList<CellEdit>, edits);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, tinted);

    grid()->applyChanges(edits, ChangeKind::Lesson);
    // Away from the cells looked at, so that no frame covers them.
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);

    const std::optional<Rgb> colour = SubjectPalette::colourOf(
        SubjectPalette::assign(grid()->week()), grid()->week().text(col, row));
    QCOMPARE(colour.has_value(), tinted);
    const QColor expected = tinted ? toColor(*colour) : plain();
    const QImage image = shot(grid());
    QCOMPARE(paintedBackground(grid(), image, col, row), expected);
    QCOMPARE(paintedBackground(grid(), image, col + 1, row), expected);
}

void GridColoursTest::clearLeavesNoColour()
{
    m_sample->window()->proclear();
    grid()->setCol(TimetableLayout::fixedCols);
    grid()->setRow(TimetableLayout::firstSlot);
    const QMap<QPair<int, int>, QRgb> backgrounds = paintedBackgrounds(grid());
    for (auto it = backgrounds.cbegin(); it != backgrounds.cend(); ++it) {
        if (it.key() == qMakePair(TimetableLayout::fixedCols, TimetableLayout::firstSlot))
            continue; // the current cell
        QVERIFY2(QColor(it.value()) == plain(),
                 qPrintable(QStringLiteral("(%1, %2)").arg(it.key().first).arg(it.key().second)));
    }
}

void GridColoursTest::colourFollowsUndoAndRedo()
{
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QMap<QPair<int, int>, QRgb> before = paintedBackgrounds(grid());
    m_sample->window()->proclear();
    grid()->applyChanges({{monday, 5, QStringLiteral("Химия - лекция")}}, ChangeKind::Lesson);
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QMap<QPair<int, int>, QRgb> edited = paintedBackgrounds(grid());
    QVERIFY(edited != before);

    m_sample->window()->editHistory()->undo();
    m_sample->window()->editHistory()->undo();
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    QCOMPARE(paintedBackgrounds(grid()), before);

    m_sample->window()->editHistory()->redo();
    m_sample->window()->editHistory()->redo();
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    QCOMPARE(paintedBackgrounds(grid()), edited);
}

void GridColoursTest::sameSubjectSameColourInSlotsAndStarts()
{
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QMap<QPair<int, int>, QRgb> first = paintedBackgrounds(grid());
    // Physics as a lecture and as a lab, and its rooms.
    const QRgb physics = first.value({tuesday, 1});
    QVERIFY(QColor(physics) != plain());
    QCOMPARE(first.value({tuesday, 2}), physics);
    QCOMPARE(first.value({tuesday, 3}), physics);
    QCOMPARE(first.value({tuesday + 1, 3}), physics);
    QVERIFY(first.value({wednesday, 2}) != physics);

    QVERIFY(m_sample->start());
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    QCOMPARE(paintedBackgrounds(grid()), first);
}

void GridColoursTest::subjectKeepsItsColour_data()
{
    QTest::addColumn<Changes>("changes");
    // Each from the subject cell whose colour it was before to the one that has it after.
    QTest::addColumn<QList<QLine>>("kept");
    QTest::addColumn<bool>("added"); // Monday's slot 5 holds a subject new to the group
    const auto stays = [](int col, int row) { return QLine(col, row, col, row); };
    const QList<QLine> everyOther = {stays(tuesday, 1), stays(wednesday, 2), stays(monday, 4)};

    // Geography's name hashes where history's and sport's colours are.
    QTest::newRow("a subject added") << Changes{{{monday, 5, QStringLiteral("География - лекция")}}}
                                     << (everyOther + QList<QLine>{stays(wednesday, 3)}) << true;
    QTest::newRow("a subject deleted")
        << Changes{{{wednesday, 3, QString()}, {wednesday + 1, 3, QString()}}} << everyOther
        << false;
    QTest::newRow("a subject deleted and written again elsewhere")
        << Changes{{{wednesday, 3, QString()}, {wednesday + 1, 3, QString()}},
                   {{monday, 5, QStringLiteral("Англ. язык - практика")}}}
        << (everyOther + QList<QLine>{QLine(wednesday, 3, monday, 5)}) << false;
    // Geology's name hashes to English's colour, which waits for English to come back.
    QTest::newRow("a subject deleted, a new one added, the first written again")
        << Changes{{{wednesday, 3, QString()}, {wednesday + 1, 3, QString()}},
                   {{monday, 5, QStringLiteral("Геология - лекция")}},
                   {{wednesday, 3, QStringLiteral("Англ. язык - практика")}}}
        << (everyOther + QList<QLine>{stays(wednesday, 3)}) << true;
    QTest::newRow("one subject for another, then back")
        << Changes{{{wednesday, 3, QStringLiteral("География - лекция")}},
                   {{wednesday, 3, QStringLiteral("Англ. язык - практика")}}}
        << (everyOther + QList<QLine>{stays(wednesday, 3)}) << false;
}

void GridColoursTest::subjectKeepsItsColour()
{
    QFETCH(Changes, changes);
    QFETCH(QList<QLine>, kept);
    QFETCH(bool, added);
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QMap<QPair<int, int>, QRgb> before = paintedBackgrounds(grid());

    for (const QList<CellEdit> &change : changes)
        grid()->applyChanges(change, ChangeKind::Lesson);
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QMap<QPair<int, int>, QRgb> after = paintedBackgrounds(grid());

    for (const QLine &moved : kept) {
        const QRgb was = before.value({moved.x1(), moved.y1()});
        QVERIFY(QColor(was) != plain());
        QCOMPARE(QColor(after.value({moved.x2(), moved.y2()})), QColor(was));
    }
    // A subject added takes a colour of its own.
    if (added) {
        const QRgb added = after.value({monday, 5});
        QVERIFY(QColor(added) != plain());
        for (const QRgb other : before)
            QVERIFY(QColor(added) != QColor(other));
    }
}

// The colours a week has when saved are the next start's, even for a week that a group
// without settings would colour otherwise.
void GridColoursTest::coloursAreKeptAtASave()
{
    grid()->applyChanges({{wednesday, 3, QString()}, {wednesday + 1, 3, QString()}},
                         ChangeKind::Delete);
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QMap<QPair<int, int>, QRgb> saved = paintedBackgrounds(grid());
    QVERIFY(m_sample->window()->prosave());
    QVERIFY(m_sample->dir()->exists(QStringLiteral("zorvel.ini")));
    const Week week = grid()->week();
    QVERIFY(
        SubjectPalette::colourOf(SubjectPalette::assign(week), week.text(wednesday, 2)) !=
        SubjectPalette::colourOf(SubjectPalette::assign(sampleWeek()), week.text(wednesday, 2)));

    QVERIFY(m_sample->start());
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    QCOMPARE(paintedBackgrounds(grid()), saved);

    // Written again after the start, English gets its colour of before the delete back.
    grid()->applyChanges({{monday, 5, QStringLiteral("Англ. язык - практика")}},
                         ChangeKind::Lesson);
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    QCOMPARE(QColor(paintedBackgrounds(grid()).value({monday, 5})),
             toColor(*SubjectPalette::colourOf(SubjectPalette::assign(sampleWeek()),
                                               QStringLiteral("Англ. язык"))));
}

// A folder in the settings file's place: said after the load, and after the first save that
// cannot keep the colours, which still follow every change while the folder is open.
void GridColoursTest::coloursThatCannotBeKeptAreToldOnce()
{
    QVERIFY(QDir(m_sample->dir()->path()).mkdir(QStringLiteral("zorvel.ini")));
    BoxScript *boxes = m_sample->boxes();
    boxes->clear();
    QVERIFY(m_sample->start());
    QTRY_COMPARE(boxes->count(), 1);
    QVERIFY2(boxes->last().text.contains(QStringLiteral("на его месте находится папка")),
             qPrintable(boxes->last().text));

    const auto saveAfter = [this](const QList<CellEdit> &edit) {
        m_sample->boxes()->clear();
        grid()->applyChanges(edit, ChangeKind::Lesson);
        QVERIFY(m_sample->window()->prosave());
    };
    saveAfter({{monday, 5, QStringLiteral("География - лекция")}});
    QCOMPARE(boxes->count(), 2);
    QCOMPARE(boxes->calls().at(0).text, QStringLiteral("Сохранено"));
    QVERIFY2(boxes->last().text.contains(QStringLiteral("но в ней не записаны")),
             qPrintable(boxes->last().text));
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QRgb geography = paintedBackgrounds(grid()).value({monday, 5});

    saveAfter({{wednesday, 3, QString()}, {wednesday + 1, 3, QString()}});
    QCOMPARE(boxes->count(), 1); // "Сохранено" alone
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    QCOMPARE(paintedBackgrounds(grid()).value({monday, 5}), geography);
}

void GridColoursTest::tintedTextIsDark_data()
{
    QTest::addColumn<bool>("darkTheme");
    QTest::newRow("light desktop theme") << false;
    QTest::newRow("dark desktop theme") << true;
}

void GridColoursTest::tintedTextIsDark()
{
    QFETCH(bool, darkTheme);
    if (darkTheme) {
        QPalette dark = m_sample->window()->palette();
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        m_sample->window()->setPalette(dark);
    }
    grid()->setCol(TimetableLayout::cols - 1);
    grid()->setRow(TimetableLayout::lastSlot);
    const QImage image = shot(grid());
    // The text colour itself is as dark as 0x1a; the edges of small letters come out lighter.
    QVERIFY2(darkestGrey(grid(), image, tuesday, 2) < 0x50,
             qPrintable(QString::number(darkestGrey(grid(), image, tuesday, 2), 16)));
    QVERIFY2(darkestGrey(grid(), image, tuesday + 1, 2) < 0x50,
             qPrintable(QString::number(darkestGrey(grid(), image, tuesday + 1, 2), 16)));
}

void GridColoursTest::currentCellIsFramed_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("over a subject's colour") << tuesday << 2;
    QTest::newRow("on a free slot") << monday << 5;
}

void GridColoursTest::currentCellIsFramed()
{
    QFETCH(int, col);
    QFETCH(int, row);
    const QColor background = paintedBackground(grid(), shot(grid()), col, row);
    grid()->setCol(col);
    grid()->setRow(row);

    const QImage image = shot(grid());
    const qreal ratio = image.devicePixelRatio();
    const QRect cell = grid()->visualRect(grid()->model()->index(row, col));
    const QColor highlight = grid()->palette().color(QPalette::Active, QPalette::Highlight);
    const QPoint inFrame[] = {{cell.left() + 1, cell.center().y()},
                              {cell.center().x(), cell.top() + 1}};
    for (const QPoint &at : inFrame)
        QCOMPARE(image.pixelColor(at * ratio), highlight);
    // Inside the frame the cell keeps its own background.
    QCOMPARE(paintedBackground(grid(), image, col, row), background);
}

QTEST_MAIN(GridColoursTest)
#include "tst_gridcolours.moc"
