// The week on paper: the drawing's layout, the PDF as poppler reads it (every word whole), the
// picture, the save dialogs and the printer.
#include "colours/SubjectPalette.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/ShownText.h"
#include "print/PrintCommands.h"
#include "print/WeekDrawing.h"
#include "print/WeekExport.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"
#include "support/BoxScript.h"
#include "support/ReadingWeeks.h"
#include "support/ScratchFolder.h"
#include "timetable/NamedWeek.h"
#include "timetable/Week.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(Week)

namespace {

const QString groupName = QStringLiteral("3 курс, группа Б");

Week sampleWeek()
{
    return ReadingWeeks::sample();
}

QByteArray pdfOf(const Week &week)
{
    return WeekExport::pdf(NamedWeek::single(week), groupName, SubjectPalette::assign(week));
}

SubjectPalette::Assignment sampleColours()
{
    return SubjectPalette::assign(sampleWeek());
}

QString withoutBlanks(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

// Runs one of poppler's tools on the PDF bytes and returns what it printed.
QString poppler(const QString &tool, const QStringList &options, const QByteArray &pdf)
{
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return QStringLiteral("cannot write the PDF");
    QProcess process;
    QStringList arguments = options + QStringList{file.fileName()};
    if (tool == QLatin1String("pdftotext"))
        arguments.append(QStringLiteral("-")); // to standard output
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QByteArray &pdf)
{
    // Content order: each cell's lines come together, whatever the columns around them.
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")}, pdf);
}

// A text of ordinary words, `size` characters long.
QString words(int size)
{
    const QStringList pool = {QStringLiteral("Основы"),       QStringLiteral("проектной"),
                              QStringLiteral("деятельности"), QStringLiteral("и"),
                              QStringLiteral("научного"),     QStringLiteral("исследования")};
    QString text;
    for (int i = 0; text.size() < size; ++i)
        text += pool.at(i % pool.size()) + u' ';
    text.truncate(size);
    return text;
}

// The layout as the PDF gets it: the same device, the same page.
WeekDrawing::Layout pdfLayout(const Week &week)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(WeekExport::pageLayout());
    return WeekDrawing(NamedWeek::single(week), groupName, SubjectPalette::assign(week))
        .layout(QRectF(0, 0, writer.width(), writer.height()), &writer);
}

// Edge by edge, so that the empty line between two line breaks counts too; a hair for the
// rounding of glyph advances.
bool inside(const QRectF &inner, const QRectF &outer)
{
    const qreal hair = 0.5;
    return inner.left() >= outer.left() - hair && inner.right() <= outer.right() + hair &&
           inner.top() >= outer.top() - hair && inner.bottom() <= outer.bottom() + hair;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

} // namespace

class tst_print : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfHoldsEveryText_data();
    void pdfHoldsEveryText();
    void pdfFindsEveryWordWhole_data();
    void pdfFindsEveryWordWhole();
    void pdfIsOneA4LandscapePage_data();
    void pdfIsOneA4LandscapePage();
    void pdfFontsAreEmbedded();
    void longTextStaysInItsCell_data();
    void longTextStaysInItsCell();
    void lineBreakBreaksEverywhere_data();
    void lineBreakBreaksEverywhere();
    void emptyDayAndSlotAreNarrower();
    void noDashJoinsNothing_data();
    void noDashJoinsNothing();
    void pictureIsThePageAt200Dpi();
    void saveAsks_data();
    void saveAsks();
    void realSaveDialogStartsInTheFolder();
    void printWithoutPrinterSaysSo();
    void previewShowsOnePage();

private:
    QByteArray m_samplePdf;
    QString m_sampleText;
};

void tst_print::initTestCase()
{
    m_samplePdf = pdfOf(sampleWeek());
    m_sampleText = pdfText(m_samplePdf);
}

void tst_print::pdfHoldsEveryText_data()
{
    QTest::addColumn<QString>("text");
    const Week week = sampleWeek();
    QTest::newRow("the title") << groupName;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            const QString &text = week.text(col, row);
            if (!text.isEmpty())
                QTest::newRow(qPrintable(QStringLiteral("(%1, %2) %3").arg(col).arg(row).arg(text)))
                    << text;
        }
    }
}

void tst_print::pdfHoldsEveryText()
{
    QFETCH(QString, text);
    QVERIFY2(withoutBlanks(m_sampleText).contains(withoutBlanks(text)), qPrintable(m_sampleText));
}

void tst_print::pdfFindsEveryWordWhole_data()
{
    QTest::addColumn<Week>("week");
    for (const auto &[name, week] : ReadingWeeks::all())
        QTest::newRow(qPrintable(name)) << week;
}

// What a search in the PDF finds: each word of each cell whole ("Спортзал", never "Спо"), and a
// lesson over several slots once.
void tst_print::pdfFindsEveryWordWhole()
{
    QFETCH(Week, week);
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList expected = groupName.split(blanks, Qt::SkipEmptyParts);
    for (const PaperLayout::Cell &cell : pdfLayout(week).grid.cells)
        expected += cell.text.split(blanks, Qt::SkipEmptyParts);
    QStringList found = pdfText(pdfOf(week)).split(blanks, Qt::SkipEmptyParts);
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void tst_print::pdfIsOneA4LandscapePage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");
    const auto exactly = [](const QString &text) {
        return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
    };
    QTest::newRow("one page") << QStringLiteral("Pages") << exactly(QStringLiteral("1"));
    // Wider than high; some Qt versions round the size to whole points.
    QTest::newRow("A4 landscape") << QStringLiteral("Page size")
                                  << QStringLiteral(
                                         "^84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)$");
    QTest::newRow("the folder's name as title") << QStringLiteral("Title") << exactly(groupName);
    QTest::newRow("made by") << QStringLiteral("Creator") << exactly(QStringLiteral("Зорвел"));
}

void tst_print::pdfIsOneA4LandscapePage()
{
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    const QString info = poppler(QStringLiteral("pdfinfo"), {}, m_samplePdf);
    const QRegularExpression line(
        QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
        QRegularExpression::MultilineOption);
    const QString value = line.match(info).captured(1).trimmed();
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(), qPrintable(info));
}

// Text that can be selected and searched on any machine: every font travels in the file.
void tst_print::pdfFontsAreEmbedded()
{
    const QStringList lines =
        poppler(QStringLiteral("pdffonts"), {}, m_samplePdf).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 2, qPrintable(lines.join(u'\n'))); // two heading lines, then fonts
    const qsizetype embedded = lines.at(0).indexOf(QLatin1String("emb"));
    for (const QString &font : lines.mid(2))
        QVERIFY2(font.mid(embedded, 3) == QLatin1String("yes"), qPrintable(font));
}

void tst_print::longTextStaysInItsCell_data()
{
    QTest::addColumn<bool>("room"); // the text in the narrow room cell, else the subject cell
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::newRow("300 characters of words") << false << words(300) << true;
    QTest::newRow("300 characters in a room cell") << true << words(300) << false;
    QTest::newRow("a word longer than the cell") << false << QString(40, u'ж') << true;
    QTest::newRow("line breaks") << false << QStringLiteral("Физика\nлекция\n\nпоток 2") << true;
    QTest::newRow("10 MB without a blank") << false << QString(10 * 1024 * 1024, u'Ж') << false;
    QTest::newRow("10 MB of words") << false << words(10 * 1024 * 1024) << false;
    QTest::newRow("10 MB outside the BMP")
        << false << QStringLiteral("\U0001D400").repeated(5 * 1024 * 1024) << false;
}

void tst_print::longTextStaysInItsCell()
{
    QFETCH(bool, room);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    const int day = 1;
    const int slot = 1;
    Week week = sampleWeek();
    const Lesson before = week.lesson(day, slot);
    week.setLesson(day, slot,
                   room ? Lesson(before.subjectCell(), text) : Lesson(text, before.room()));
    const int col = room ? Week::roomCol(day) : Week::subjectCol(day);

    const WeekDrawing::Layout layout = pdfLayout(week);
    for (const PaperLayout::Cell &cell : layout.grid.cells) {
        const QString where = QStringLiteral("(%1, %2)").arg(cell.col).arg(cell.row);
        QVERIFY2(inside(cell.textRect, cell.rect), qPrintable(where));
        QVERIFY2(cell.block.pointSize >= PaperText::minPointSize, qPrintable(where));
        for (const PaperText::Line &line : cell.block.lines)
            QVERIFY2(inside(line.rect, cell.textRect), qPrintable(where));
    }
    const PaperLayout::Cell *cell = layout.grid.cellAt(col, slot);
    QVERIFY(cell);
    QCOMPARE(cell->block.shortened, !whole);
    QVERIFY(!cell->block.lines.isEmpty());
    const QString drawn = cell->block.texts().join(u' ');
    if (whole) {
        QVERIFY2(!cell->block.broken, qPrintable(drawn));
        QCOMPARE(PaperText::words(drawn), PaperText::words(text));
        QVERIFY2(withoutBlanks(pdfText(pdfOf(week))).contains(withoutBlanks(text)),
                 "the whole text is not in the PDF");
    } else {
        QVERIFY(drawn.endsWith(QChar(0x2026)));
        // The lines without the hyphens a broken word got, and without the "…".
        QString kept;
        const QStringList lines = cell->block.texts();
        for (int i = 0; i < lines.size(); ++i) {
            const bool added = cell->block.broken && i + 1 < lines.size();
            kept += withoutBlanks(added ? lines.at(i).chopped(1) : lines.at(i));
        }
        kept.chop(1);
        QVERIFY(kept.size() <= PaperText::maxChars);
        QVERIFY(withoutBlanks(text).startsWith(kept));
        QVERIFY2(kept.isEmpty() || !kept.back().isHighSurrogate(), "a character cut in two");
    }
}

void tst_print::lineBreakBreaksEverywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QStringLiteral("Физика\r\nлекция");
    QTest::newRow("a lone LF") << QStringLiteral("Физика\nлекция");
    QTest::newRow("a lone CR") << QStringLiteral("Физика\rлекция");
}

// A cell of two lines is two lines on paper, on the web page and in the calendar, whichever
// line break a hand-made file gave it.
void tst_print::lineBreakBreaksEverywhere()
{
    QFETCH(QString, text);
    Week week = sampleWeek();
    week.setLesson(1, 1, Lesson(text, QStringLiteral("101")));

    const WeekDrawing::Layout layout = pdfLayout(week);
    const PaperLayout::Cell *cell = layout.grid.cellAt(Week::subjectCol(1), 1);
    QVERIFY(cell);
    QCOMPARE(cell->block.texts(),
             (QStringList{QStringLiteral("Физика"), QStringLiteral("лекция")}));
    QCOMPARE(HtmlWriter::escape(text), QStringLiteral("Физика<br>лекция"));
    QCOMPARE(IcsWriter::escapeText(text), QStringLiteral("Физика\\nлекция"));
}

// The sample has no Sunday lessons and nothing in slots 5 and 6.
void tst_print::emptyDayAndSlotAreNarrower()
{
    const PaperLayout::Grid grid = pdfLayout(sampleWeek()).grid;
    const int saturday = 6;
    const int sunday = 7;
    QVERIFY(grid.cellAt(Week::subjectCol(sunday), 1)->rect.width() <
            grid.cellAt(Week::subjectCol(saturday), 1)->rect.width());
    QVERIFY(grid.cellAt(0, 5)->rect.height() < grid.cellAt(0, 4)->rect.height());
    QCOMPARE(grid.cellAt(Week::subjectCol(sunday), 0)->block.texts(),
             QStringList{QStringLiteral("Воскресенье")});
}

void tst_print::noDashJoinsNothing_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no type") << QStringLiteral("Физическая культура - ")
                             << QStringLiteral("Физическая культура");
    QTest::newRow("no subject") << QStringLiteral(" - коллоквиум") << QStringLiteral("коллоквиум");
}

// A lesson without a type reads on paper as its subject alone, without a dangling " - ".
void tst_print::noDashJoinsNothing()
{
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    Week week = sampleWeek();
    week.setLesson(Week::lastDay, 4, Lesson(cell, QStringLiteral("Зал")));
    const WeekDrawing::Layout drawn = pdfLayout(week);
    QCOMPARE(drawn.grid.cellAt(Week::subjectCol(Week::lastDay), 4)->block.texts().join(u' '),
             shown);
    const QString text = withoutBlanks(pdfText(pdfOf(week)));
    QVERIFY2(text.contains(withoutBlanks(shown)), qPrintable(text));
    QVERIFY2(!text.contains(withoutBlanks(cell)), qPrintable(text));
}

void tst_print::pictureIsThePageAt200Dpi()
{
    // A4 landscape, 297 x 210 mm, at 200 dots an inch: 2338.6 x 1653.5 dots.
    const QSize expected(2339, 1654);
    const QImage image = WeekExport::image(NamedWeek::single(sampleWeek()), groupName,
                                           SubjectPalette::assign(sampleWeek()));
    QCOMPARE(image.size(), expected);
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 200);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white)); // the margin
}

void tst_print::saveAsks_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("answer"); // a name in the working folder; empty: Cancel
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("folderInTheWay"); // a folder stands where the file would go
    QTest::newRow("PDF") << true << QStringLiteral("Расписание.pdf")
                         << QStringLiteral("Расписание.pdf") << false;
    QTest::newRow("picture") << false << QStringLiteral("Расписание.png")
                             << QStringLiteral("Расписание.png") << false;
    QTest::newRow("PDF named without ending")
        << true << QStringLiteral("неделя") << QStringLiteral("неделя.pdf") << false;
    QTest::newRow("picture named without ending")
        << false << QStringLiteral("неделя") << QStringLiteral("неделя.png") << false;
    QTest::newRow("PDF cancelled") << true << QString() << QString() << false;
    QTest::newRow("picture cancelled") << false << QString() << QString() << false;
    QTest::newRow("PDF onto a folder")
        << true << QStringLiteral("Расписание.pdf") << QString() << true;
    QTest::newRow("picture onto a folder")
        << false << QStringLiteral("Расписание.png") << QString() << true;
}

void tst_print::saveAsks()
{
    QFETCH(bool, pdf);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(bool, folderInTheWay);
    ScratchFolder scratch;
    const QString folder = scratch.file(groupName);
    QVERIFY(QDir().mkpath(folder));
    if (folderInTheWay)
        QVERIFY(QDir(folder).mkdir(answer));
    const QStringList before = entries(folder);

    BoxScript boxes;
    boxes.choose(answer.isEmpty() ? std::nullopt
                                  : std::optional<QString>(QDir(folder).filePath(answer)));
    PrintCommands commands([] { return sampleWeek(); }, sampleColours, [folder] { return folder; },
                           nullptr);
    const bool saved = pdf ? commands.savePdf() : commands.saveImage();

    QVERIFY(boxes.count() >= 1);
    const Boxes::Call &dialog = boxes.calls().at(0);
    QVERIFY(dialog.saveFile);
    QCOMPARE(dialog.title, pdf ? QStringLiteral("Сохранить как PDF")
                               : QStringLiteral("Сохранить как изображение"));
    QCOMPARE(dialog.folder, folder);
    QCOMPARE(dialog.suggestedName,
             pdf ? QStringLiteral("Расписание.pdf") : QStringLiteral("Расписание.png"));
    QVERIFY(dialog.filter.contains(pdf ? QLatin1String("*.pdf") : QLatin1String("*.png")));

    QCOMPARE(saved, !written.isEmpty());
    if (!written.isEmpty()) {
        QCOMPARE(boxes.count(), 1); // no message after the dialog
        QCOMPARE(entries(folder), before + QStringList{written});
        const QByteArray bytes = scratch.read(groupName + u'/' + written);
        if (pdf)
            QVERIFY(withoutBlanks(pdfText(bytes)).contains(withoutBlanks(groupName)));
        else
            QCOMPARE(QImage::fromData(bytes, "PNG").size(), QSize(2339, 1654));
    } else if (folderInTheWay) {
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().title, Boxes::mainTitle());
        QVERIFY2(boxes.last().text.contains(FileReason::path(QDir(folder).filePath(answer))),
                 qPrintable(boxes.last().text));
        QCOMPARE(entries(folder), before);
        QVERIFY(QFileInfo(QDir(folder).filePath(answer)).isDir());
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(entries(folder), before);
    }
}

// Qt's own dialog, as on a desktop without one of its own: the title, the working folder and
// the suggested name, in Russian; its Cancel chooses nothing.
void tst_print::realSaveDialogStartsInTheFolder()
{
    ScratchFolder scratch;
    QFileDialog *seen = nullptr;
    QString seenFolder;
    QString seenName;
    QString seenTitle;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        seen = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        seenFolder = seen->directory().absolutePath();
        seenName = seen->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        seenTitle = seen->windowTitle();
        seen->reject();
    });
    // Closes the dialog should the look above fail, so the run cannot hang.
    QTimer guard;
    connect(&guard, &QTimer::timeout, [] {
        if (auto *open = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            open->reject();
    });
    guard.start(5000);
    const std::optional<QString> path =
        Boxes::saveFile(QStringLiteral("Сохранить как PDF"), scratch.path(),
                        QStringLiteral("Расписание.pdf"), QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(path, std::nullopt);
    QVERIFY(seen);
    QCOMPARE(seenFolder, QDir(scratch.path()).absolutePath());
    QCOMPARE(seenName, QStringLiteral("Расписание.pdf"));
    QCOMPARE(seenTitle, QStringLiteral("Сохранить как PDF"));
}

void tst_print::printWithoutPrinterSaysSo()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed here");
    BoxScript boxes;
    PrintCommands commands([] { return sampleWeek(); }, sampleColours, [] { return groupName; },
                           nullptr);
    commands.print();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Принтер не найден. Сохраните расписание как PDF."));
}

void tst_print::previewShowsOnePage()
{
    int pages = -1;
    QTimer look;
    connect(&look, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
                pages = preview->pageCount();
            dialog->reject();
        }
    });
    look.start(100);
    PrintCommands commands([] { return sampleWeek(); }, sampleColours, [] { return groupName; },
                           nullptr);
    commands.preview();
    QCOMPARE(pages, 1);
}

QTEST_MAIN(tst_print)
#include "tst_print.moc"
