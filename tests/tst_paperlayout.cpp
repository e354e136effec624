// The week laid out for paper, measured without painting: lines break between words, a word
// is broken only when it is too wide even at the smallest size, columns follow the content,
// and a lesson over several slots is one cell.
#include "export/ShownText.h"
#include "print/PaperLayout.h"
#include "print/PaperText.h"
#include "print/WeekExport.h"
#include "support/ReadingWeeks.h"
#include "timetable/NamedWeek.h"
#include "timetable/Week.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Week)

namespace {

constexpr qreal hair = 0.01; // pixels, for floating-point sums
// Room above the grid for the title line, as on the page.
constexpr qreal titlePoints = 28;

// A device to measure for, and the grid's place on its page.
class Paper {
public:
    enum Kind { Pdf, Picture };

    explicit Paper(Kind kind, qreal widthShare = 1)
    {
        if (kind == Pdf) {
            m_buffer.open(QIODevice::WriteOnly);
            auto writer = std::make_unique<QPdfWriter>(&m_buffer);
            writer->setPageLayout(WeekExport::pageLayout());
            m_device = std::move(writer);
        } else {
            const int dpi = WeekExport::imageDpi;
            const QRectF paint = WeekExport::pageLayout().paintRect(QPageLayout::Inch);
            auto image = std::make_unique<QImage>(
                qRound(paint.width() * dpi), qRound(paint.height() * dpi), QImage::Format_RGB32);
            image->setDotsPerMeterX(qRound(dpi / 0.0254));
            image->setDotsPerMeterY(qRound(dpi / 0.0254));
            m_device = std::move(image);
        }
        const qreal title = PaperText::pointsToPixels(titlePoints, m_device.get());
        m_grid = QRectF(0, title, m_device->width() * widthShare, m_device->height() - title);
    }

    const QPaintDevice *device() const { return m_device.get(); }
    QRectF grid() const { return m_grid; }
    PaperLayout::Grid lay(const Week &week) const
    {
        return PaperLayout::lay(NamedWeek::single(week), m_grid, m_device.get());
    }

private:
    QBuffer m_buffer;
    std::unique_ptr<QPaintDevice> m_device;
    QRectF m_grid;
};

qreal widthAt(const QString &text, qreal pointSize, const QPaintDevice *device)
{
    return QFontMetricsF(PaperText::font(pointSize), device).horizontalAdvance(text);
}

qreal widestWord(const QString &text, qreal pointSize, const QPaintDevice *device)
{
    qreal widest = 0;
    for (const QString &word : PaperText::words(text))
        widest = qMax(widest, widthAt(word, pointSize, device));
    return widest;
}

bool within(const QRectF &inner, const QRectF &outer)
{
    return inner.left() >= outer.left() - hair && inner.right() <= outer.right() + hair &&
           inner.top() >= outer.top() - hair && inner.bottom() <= outer.bottom() + hair;
}

// What is wrong with one laid-out text, measured again here: a line wider than the room or
// outside it or starting with a dash, a word lost or split, a break where no word is too wide
// at the smallest size.
QString faultOf(const QString &text, const QRectF &room, const PaperText::Block &block,
                const QPaintDevice *device)
{
    const QFontMetricsF metrics(PaperText::font(block.pointSize), device);
    for (const PaperText::Line &line : block.lines) {
        const qreal width = metrics.horizontalAdvance(line.text);
        if (width > room.width() + hair)
            return QStringLiteral("«%1» is %2 wide in %3")
                .arg(line.text)
                .arg(width)
                .arg(room.width());
        if (!within(line.rect, room))
            return QStringLiteral("«%1» lies outside its room").arg(line.text);
        if (line.text.startsWith(QStringLiteral("- ")))
            return QStringLiteral("«%1» starts with a dash").arg(line.text);
    }
    if (block.pointSize < PaperText::minPointSize)
        return QStringLiteral("size %1").arg(block.pointSize);
    const bool tooWide = widestWord(text, PaperText::minPointSize, device) > room.width() + hair;
    if (block.broken != tooWide)
        return QStringLiteral("broken: %1, a word too wide at the smallest size: %2")
            .arg(block.broken)
            .arg(tooWide);
    if (!block.broken && !block.shortened &&
        PaperText::words(block.texts().join(u' ')) != PaperText::words(text))
        return QStringLiteral("lines %1 are not the words of «%2»")
            .arg(block.texts().join(u'|'), text);
    return QString();
}

} // namespace

class PaperLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void textFitsItsRoom_data();
    void textFitsItsRoom();
    void everyWordStaysWhole_data();
    void everyWordStaysWhole();
    void doubleLessonIsOneCell();
    void columnsFollowTheContent();
    void blankFormSharesThePage();
    void narrowPageBreaksOnlyTheWidestWords();
};

void PaperLayoutTest::textFitsItsRoom_data()
{
    // The room: as wide as `widthOf` at `widthSize` points, times `share`, plus a pixel; as
    // high as `heightLines` lines at the base size (0: as high as a page).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<qreal>("widthSize");
    QTest::addColumn<qreal>("share");
    QTest::addColumn<int>("heightLines");
    QTest::addColumn<QStringList>("lines"); // empty: not compared
    QTest::addColumn<qreal>("pointSize");   // 0: smaller than the base size, not compared
    QTest::addColumn<bool>("broken");
    QTest::addColumn<bool>("shortened");

    const QString hall = QStringLiteral("Спортзал");
    const QString room = QStringLiteral("ауд. 1-305");
    const QString pe = QStringLiteral("Физическая культура и спорт - практическое занятие");
    QTest::newRow("a word that fits stays at the base size")
        << hall << hall << 10.0 << 1.0 << 0 << QStringList{hall} << 10.0 << false << false;
    QTest::newRow("a word too wide shrinks instead of breaking")
        << hall << hall << 8.0 << 1.0 << 0 << QStringList{hall} << 8.0 << false << false;
    QTest::newRow("a word's own hyphen is no place to break")
        << QStringLiteral("1-305") << QStringLiteral("1-305") << 7.0 << 1.0 << 0
        << QStringList{QStringLiteral("1-305")} << 7.0 << false << false;
    QTest::newRow("lines break between words")
        << room << QStringLiteral("1-305") << 10.0 << 1.0 << 0
        << QStringList{QStringLiteral("ауд."), QStringLiteral("1-305")} << 10.0 << false << false;
    QTest::newRow("a dash stays with the word before it")
        << QStringLiteral("инженерная графика - практика") << QStringLiteral("инженерная графика")
        << 10.0 << 1.0 << 0
        << QStringList{QStringLiteral("инженерная"), QStringLiteral("графика - практика")} << 10.0
        << false << false;
    QTest::newRow("a line break in the cell stays")
        << QStringLiteral("Кабинет \"А\"\nвторая строка") << pe << 10.0 << 1.0 << 0
        << QStringList{QStringLiteral("Кабинет \"А\""), QStringLiteral("вторая строка")} << 10.0
        << false << false;
    QTest::newRow("too many lines for the height shrink")
        << pe << QStringLiteral("практическое") << 10.0 << 1.5 << 3 << QStringList() << 0.0 << false
        << false;
    QTest::newRow("a word too wide even at 6 pt is broken with a hyphen")
        << hall << hall << 6.0 << 0.6 << 0 << QStringList() << 6.0 << true << false;
    QTest::newRow("a text too long for its room ends with an ellipsis")
        << pe << QStringLiteral("практическое") << 6.0 << 1.0 << 1 << QStringList() << 6.0 << false
        << true;
    QTest::newRow("an empty text has no lines") << QStringLiteral(" \n ") << hall << 10.0 << 1.0
                                                << 0 << QStringList() << 10.0 << false << false;
}

void PaperLayoutTest::textFitsItsRoom()
{
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(qreal, widthSize);
    QFETCH(qreal, share);
    QFETCH(int, heightLines);
    QFETCH(QStringList, lines);
    QFETCH(qreal, pointSize);
    QFETCH(bool, broken);
    QFETCH(bool, shortened);

    const Paper paper(Paper::Pdf);
    const QPaintDevice *device = paper.device();
    const qreal width = widthAt(widthOf, widthSize, device) * share + 1;
    const qreal height =
        heightLines > 0 ? heightLines * PaperText::lineHeight(PaperLayout::basePointSize, device)
                        : paper.grid().height();
    const QRectF room(100, 200, width, height);
    const PaperText::Block block = PaperText::fit(text, room, PaperLayout::basePointSize, device);

    QCOMPARE(faultOf(text, room, block, device), QString());
    if (!lines.isEmpty())
        QCOMPARE(block.texts(), lines);
    if (pointSize > 0)
        QCOMPARE(block.pointSize, pointSize);
    else
        QVERIFY2(block.pointSize < PaperLayout::basePointSize,
                 qPrintable(QString::number(block.pointSize)));
    QCOMPARE(block.broken, broken);
    QCOMPARE(block.shortened, shortened);
    if (broken) {
        // Every piece but the last ends in the added hyphen; together they are the word.
        QStringList pieces = block.texts();
        QVERIFY(pieces.size() > 1);
        const QString last = pieces.takeLast();
        QString joined;
        for (const QString &piece : pieces) {
            QVERIFY2(piece.endsWith(u'-'), qPrintable(piece));
            joined += piece.chopped(1);
        }
        QCOMPARE(joined + last, text);
    }
    if (shortened) {
        QVERIFY(block.texts().last().endsWith(QChar(0x2026)));
        QVERIFY(block.lines.size() * PaperText::lineHeight(block.pointSize, device) <=
                height + hair);
    }
}

void PaperLayoutTest::everyWordStaysWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Week>("week");
    const QList<std::pair<const char *, Week>> weeks = {
        {"sample week", ReadingWeeks::sample()},
        {"Спортзал and ауд. 1-305", ReadingWeeks::sportsHall()},
        {"84 cells of long names", ReadingWeeks::longNames()},
    };
    for (const auto &[name, week] : weeks) {
        QTest::addRow("%s, PDF", name) << int(Paper::Pdf) << week;
        QTest::addRow("%s, picture", name) << int(Paper::Picture) << week;
    }
}

void PaperLayoutTest::everyWordStaysWhole()
{
    QFETCH(int, kind);
    QFETCH(Week, week);
    const Paper paper(Paper::Kind(kind), 1);
    const PaperLayout::Grid grid = paper.lay(week);

    for (const PaperLayout::Cell &cell : grid.cells) {
        const QString where = QStringLiteral("cell %1, %2: ").arg(cell.col).arg(cell.row);
        QVERIFY2(within(cell.rect, paper.grid()), qPrintable(where + QStringLiteral("outside")));
        QVERIFY2(!cell.block.broken, qPrintable(where + cell.block.texts().join(u'|')));
        QVERIFY2(!cell.block.shortened, qPrintable(where + cell.block.texts().join(u'|')));
        const QString fault = faultOf(cell.text, cell.textRect, cell.block, paper.device());
        QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
        QVERIFY(cell.block.pointSize <= grid.pointSize);
    }
    // The cells tile the grid.
    qreal area = 0;
    for (const PaperLayout::Cell &cell : grid.cells)
        area += cell.rect.width() * cell.rect.height();
    const qreal whole = paper.grid().width() * paper.grid().height();
    QVERIFY2(qAbs(area - whole) < whole * 1e-9,
             qPrintable(QStringLiteral("%1 of %2").arg(area).arg(whole)));
}

void PaperLayoutTest::doubleLessonIsOneCell()
{
    const Paper paper(Paper::Pdf);
    const PaperLayout::Grid grid = paper.lay(ReadingWeeks::sample());
    // Tuesday's and Thursday's laboratory works fill slots 2 and 3.
    for (const int day : {2, 4}) {
        for (const int col : {Week::subjectCol(day), Week::roomCol(day)}) {
            const PaperLayout::Cell *cell = grid.cellAt(col, 2);
            QVERIFY(cell);
            QCOMPARE(grid.cellAt(col, 3), cell);
            QCOMPARE(cell->row, 2);
            QCOMPARE(cell->rowSpan, 2);
            QCOMPARE(cell->rect.height(), grid.rowHeights.at(2) + grid.rowHeights.at(3));
        }
    }
    int physics = 0;
    for (const PaperLayout::Cell &cell : grid.cells)
        physics += cell.text == QStringLiteral("Физика - лаб.") ? 1 : 0;
    QCOMPARE(physics, 1);
    QCOMPARE(grid.cells.size(), TimetableLayout::cells - 4);
    // A single lesson right below a run is a cell of its own.
    QCOMPARE(grid.cellAt(Week::subjectCol(2), 1)->rowSpan, 1);
    QCOMPARE(grid.cellAt(Week::subjectCol(2), 4)->row, 4);
}

void PaperLayoutTest::columnsFollowTheContent()
{
    const Paper paper(Paper::Pdf);
    const QPaintDevice *device = paper.device();
    const Week week = ReadingWeeks::sample();
    const PaperLayout::Grid grid = paper.lay(week);
    QCOMPARE(grid.pointSize, PaperLayout::basePointSize);
    const qreal padding = PaperText::pointsToPixels(PaperLayout::paddingPoints, device);

    qreal total = 0;
    QList<qreal> least;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        qreal widest = 0;
        for (int row = 0; row < TimetableLayout::rows; ++row)
            widest =
                qMax(widest, widestWord(ShownText::of(week, col, row), grid.pointSize, device));
        least.append(widest + 2 * padding);
        QVERIFY2(grid.colWidths.at(col) >= least.last() - hair, qPrintable(QString::number(col)));
        total += grid.colWidths.at(col);
    }
    QVERIFY(qAbs(total - paper.grid().width()) < hair);
    // Label and room columns and the empty Sunday keep their least widths; the rest goes to the
    // days with lessons.
    for (const int col : {0, 1, Week::roomCol(1), Week::roomCol(2), Week::roomCol(7)})
        QVERIFY2(qAbs(grid.colWidths.at(col) - least.at(col)) < hair,
                 qPrintable(QString::number(col)));
    const int sunday = Week::subjectCol(Week::lastDay);
    QVERIFY(qAbs(grid.colWidths.at(sunday) - least.at(sunday)) < hair);
    for (int day = Week::firstDay; day < Week::lastDay; ++day)
        QVERIFY2(grid.colWidths.at(Week::subjectCol(day)) > least.at(Week::subjectCol(day)) + hair,
                 qPrintable(QString::number(day)));
    // "Мат. анализ - практика" is longer than anything of Tuesday's.
    QVERIFY(grid.colWidths.at(Week::subjectCol(1)) > grid.colWidths.at(Week::subjectCol(2)));
    // An empty slot is lower than a slot with lessons.
    QVERIFY(grid.rowHeights.at(6) < grid.rowHeights.at(1));
}

void PaperLayoutTest::blankFormSharesThePage()
{
    // With no lesson anywhere every day gets the same room beyond its heading, to write in.
    const Paper paper(Paper::Pdf);
    const QPaintDevice *device = paper.device();
    const Week week = Week::newTimetable();
    const PaperLayout::Grid grid = paper.lay(week);
    const qreal padding = PaperText::pointsToPixels(PaperLayout::paddingPoints, device);
    QList<qreal> extras;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day)
        extras.append(grid.colWidths.at(Week::subjectCol(day)) - 2 * padding -
                      widestWord(week.dayHeading(day), grid.pointSize, device));
    QVERIFY(extras.first() > 0);
    for (const qreal extra : extras)
        QVERIFY2(qAbs(extra - extras.first()) < hair, qPrintable(QString::number(extra)));
}

void PaperLayoutTest::narrowPageBreaksOnlyTheWidestWords()
{
    // Seven tenths of the page's width: too narrow for the long names even at 6 pt, wide
    // enough for the times and the rooms.
    const Paper paper(Paper::Pdf, 0.7);
    const Week week = ReadingWeeks::longNames();
    const PaperLayout::Grid grid = paper.lay(week);
    QCOMPARE(grid.pointSize, PaperText::minPointSize);
    int broken = 0;
    for (const PaperLayout::Cell &cell : grid.cells) {
        const QString where = QStringLiteral("cell %1, %2: ").arg(cell.col).arg(cell.row);
        const QString fault = faultOf(cell.text, cell.textRect, cell.block, paper.device());
        QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
        const int day = Week::dayOfCol(cell.col);
        if (cell.block.broken) {
            QVERIFY2(day > 0 && cell.col == Week::subjectCol(day), qPrintable(where));
            ++broken;
        }
    }
    QVERIFY(broken > 0);
}

QTEST_MAIN(PaperLayoutTest)
#include "tst_paperlayout.moc"
