// The three windows on a scaled screen.
#include "about/frmAbout.h"
#include "entry/EntryResult.h"
#include "entry/frmpr.h"
#include "group/GroupTimetable.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/frmzorvel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Run with QT_SCALE_FACTOR set (2 and 1.5): the windows scale as a whole, every control stays
// inside its window, and the pictures are drawn for the screen's pixels, not scaled up.
class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsInsideTheirWindow_data();
    void controlsInsideTheirWindow();
    void buttonPicturesAreSharp();

private:
    qreal m_scale = 1;
};

namespace {

// Placed past the window's edge by the layout itself, at every scale: the grid's right border,
// the blanks that end the count's label, the About box's rule.
bool overhangsByDesign(const QWidget *child)
{
    static const QStringList names = {QStringLiteral("MS"),
                                      QStringLiteral("qt_scrollarea_viewport"),
                                      QStringLiteral("Label2"), QStringLiteral("Line1_0")};
    return names.contains(child->objectName());
}

// Every visible control of the window that lies outside it, or whose text does not fit it.
QStringList outside(QWidget *window)
{
    QStringList found;
    const QRect area = window->rect();
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!child->isVisibleTo(window) || child->isWindow() || child->objectName().isEmpty())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap())
            text = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(child))
            text = button->text();
        text = text.trimmed();
        if (!text.isEmpty() && !text.contains(u'\n') &&
            child->fontMetrics().horizontalAdvance(text) > child->contentsRect().width())
            found.append(QStringLiteral("%1 cuts its text").arg(child->objectName()));
        if (overhangsByDesign(child))
            continue;
        const QRect placed(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!area.contains(placed))
            found.append(QStringLiteral("%1 at %2,%3 %4x%5")
                             .arg(child->objectName())
                             .arg(placed.x())
                             .arg(placed.y())
                             .arg(placed.width())
                             .arg(placed.height()));
    }
    return found;
}

} // namespace

void HighDpiTest::initTestCase()
{
    m_scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QVERIFY2(m_scale > 1, "run with QT_SCALE_FACTOR above 1");
}

void HighDpiTest::controlsInsideTheirWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("timetable window") << QStringLiteral("frmzorvel");
    QTest::newRow("entry dialog") << QStringLiteral("frmpr");
    QTest::newRow("About box") << QStringLiteral("frmAbout");
}

void HighDpiTest::controlsInsideTheirWindow()
{
    QFETCH(QString, window);
    ScratchFolder folder;
    folder.seedFromSample();
    BoxScript boxes;
    EntryResult result;
    const qint16 py = 1;
    QWidget owner;
    GroupTimetable group;
    QVERIFY(group.load(folder.path()).ok());
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("frmzorvel"))
        shown = std::make_unique<frmzorvel>();
    else if (window == QLatin1String("frmpr"))
        shown = std::make_unique<frmpr>(result, py, group, &owner);
    else
        shown = std::make_unique<frmAbout>();
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    QCOMPARE(shown->devicePixelRatioF(), m_scale);
    const QStringList misplaced = outside(shown.get());
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QStringLiteral("; "))));
    QCOMPARE(boxes.count(), 0);
}

void HighDpiTest::buttonPicturesAreSharp()
{
    ScratchFolder folder;
    folder.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *name : {"cmdsave", "cmdclear", "cmdabout", "cmdend"}) {
        auto *button = w.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        QTRY_VERIFY(!button->icon().isNull());
        const QPixmap picture =
            button->icon().pixmap(button->iconSize(), button->devicePixelRatioF());
        QCOMPARE(picture.devicePixelRatio(), m_scale);
        // Drawn for the device's pixels: 32 logical pixels are 64 at scale 2.
        QCOMPARE(picture.size(), button->iconSize() * m_scale);
        QCOMPARE(picture.deviceIndependentSize().toSize(), button->iconSize());
    }
}

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
