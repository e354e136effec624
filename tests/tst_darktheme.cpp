// A dark desktop theme (the Fusion style with a dark palette, as the desktop would set it before
// the program starts): every text of the windows stays readable on its background, and the
// focus stays visible, on the grid's current cell and on a focused button or list.
#include "group/GroupTimetable.h"
#include "support/GridHands.h"
#include "support/SampleWindow.h"

#include "about/frmAbout.h"
#include "colours/RgbColour.h"
#include "colours/SubjectPalette.h"
#include "entry/frmpr.h"
#include "timetable/FlexGrid.h"
#include "timetable/frmzorvel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_darktheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyTextIsReadable_data();
    void everyTextIsReadable();
    void currentCellIsFramed();
    void focusedControlIsMarked_data();
    void focusedControlIsMarked();

private:
    QWidget *open(const QString &window);

    std::unique_ptr<SampleWindow> m_sample;
};

namespace {

// What the text guidance asks of body text.
constexpr double readable = 4.5;

double contrast(const QColor &a, const QColor &b)
{
    return SubjectPalette::contrast(toRgb(a), toRgb(b));
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x24, 0x24, 0x24);
    const QColor text(0xee, 0xee, 0xee);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x8e, 0xe6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Shadow, Qt::black);
    return dark;
}

} // namespace

void tst_darktheme::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication::setPalette(darkPalette());
}

void tst_darktheme::init()
{
    m_sample = std::make_unique<SampleWindow>();
    QVERIFY(m_sample->start());
}

void tst_darktheme::cleanup()
{
    if (frmpr *dialog = m_sample->window()->entryDialog())
        dialog->close();
    if (frmAbout *about = m_sample->window()->aboutBox())
        about->close();
    m_sample.reset();
}

QWidget *tst_darktheme::open(const QString &window)
{
    frmzorvel *main = m_sample->window();
    if (window == u"about") {
        main->proabout();
        QWidget *about = main->aboutBox();
        return QTest::qWaitForWindowExposed(about) ? about : nullptr;
    }
    if (window == u"entry") {
        GridHands::doubleClick(main->grid(), 2, 1);
        if (!QTest::qWaitFor([main] { return main->entryDialog() && main->entryDialog()->isVisible(); }))
            return nullptr;
        return main->entryDialog();
    }
    if (window == u"two weeks")
        main->group()->setTwoWeeks(true); // the week switch shows
    return main;
}

void tst_darktheme::everyTextIsReadable_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("the timetable window") << u"timetable"_s;
    QTest::newRow("the About box") << u"about"_s;
    QTest::newRow("the entry dialog") << u"entry"_s;
    QTest::newRow("the timetable window with two weeks") << u"two weeks"_s;
}

void tst_darktheme::everyTextIsReadable()
{
    QFETCH(QString, window);
    QWidget *shown = open(window);
    QVERIFY(shown);
    int looked = 0;
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        const bool hasText = (qobject_cast<QLabel *>(widget) &&
                              !static_cast<QLabel *>(widget)->text().isEmpty()) ||
                             qobject_cast<QAbstractButton *>(widget) ||
                             qobject_cast<QLineEdit *>(widget);
        if (!hasText)
            continue;
        // A label draws on what stands behind it unless it fills its own background.
        const QWidget *behind = widget;
        while (behind->parentWidget() && !behind->autoFillBackground() &&
               qobject_cast<const QLabel *>(behind))
            behind = behind->parentWidget();
        const QColor text = widget->palette().color(widget->foregroundRole());
        const QColor background = behind->palette().color(behind->backgroundRole());
        const double ratio = contrast(text, background);
        QVERIFY2(ratio >= readable, qPrintable(u"%1: %2 on %3, %4:1"_s.arg(
                                        widget->objectName(), text.name(), background.name())
                                                  .arg(ratio, 0, 'f', 1)));
        ++looked;
    }
    QVERIFY(looked >= 3);
}

void tst_darktheme::currentCellIsFramed()
{
    FlexGrid *grid = m_sample->window()->grid();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    for (const QPoint cell : {QPoint(4, 2), QPoint(5, 4)}) {
        GridHands::click(grid, cell.x(), cell.y());
        const QRect rect = grid->visualRect(grid->model()->index(cell.y(), cell.x()));
        const QImage image = grid->viewport()->grab().toImage();
        const QColor frame = grid->palette().color(QPalette::Active, QPalette::Highlight);
        // The frame's colour runs along the cell's top edge and stands out from the cell.
        const QColor edge = image.pixelColor(rect.center().x(), rect.top());
        QCOMPARE(edge.rgb(), frame.rgb());
        QVERIFY(contrast(frame, grid->palette().color(QPalette::Base)) >= 3);
    }
}

void tst_darktheme::focusedControlIsMarked_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("before"); // the control before it in the Tab order
    QTest::addColumn<QString>("control");
    QTest::newRow("a button") << u"timetable"_s << u"MS"_s << u"cmdsave"_s;
    QTest::newRow("the week switch") << u"two weeks"_s << u"cmdabout"_s << u"optnumerator"_s;
    QTest::newRow("a list") << u"entry"_s << u"cmbaud"_s << u"cmbtip"_s;
    QTest::newRow("the count field") << u"entry"_s << u"cmd3"_s << u"txtkol"_s;
}

void tst_darktheme::focusedControlIsMarked()
{
    QFETCH(QString, window);
    QFETCH(QString, before);
    QFETCH(QString, control);
    QWidget *shown = open(window);
    QVERIFY(shown);
    auto *focused = shown->findChild<QWidget *>(control);
    auto *previous = shown->findChild<QWidget *>(before);
    QVERIFY(focused && previous);
    previous->setFocus();
    QTRY_VERIFY(previous->hasFocus() || previous->isAncestorOf(QApplication::focusWidget()));
    const QImage without = focused->grab().toImage();
    // Tab, as the user goes from control to control: the styles mark the keyboard's focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(focused->hasFocus() || focused->isAncestorOf(QApplication::focusWidget()));
    const QImage with = focused->grab().toImage();
    // The mark: pixels that change colour when the focus comes, enough for a frame.
    QCOMPARE(with.size(), without.size());
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x)
            changed += with.pixel(x, y) != without.pixel(x, y);
    }
    const int perimeter = with.width() + with.height();
    QVERIFY2(changed >= perimeter, qPrintable(u"%1 of %2"_s.arg(changed).arg(perimeter)));
}

QTEST_MAIN(tst_darktheme)
#include "tst_darktheme.moc"
