// The About box: its texts, its layout in pixels, and the ways it closes.
#include "about/frmAbout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The window's caption for an empty name, otherwise the named label's or button's text.
QString textOf(const QWidget *box, const QString &name)
{
    if (name.isEmpty())
        return box->windowTitle();
    if (const auto *label = box->findChild<QLabel *>(name))
        return label->text();
    if (const auto *button = box->findChild<QAbstractButton *>(name))
        return button->text();
    return QStringLiteral("<no control %1>").arg(name);
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void showsTextsOnCreation_data();
    void showsTextsOnCreation();
    void linesFitTheirLabels_data();
    void linesFitTheirLabels();
    void closesAndIsDestroyed_data();
    void closesAndIsDestroyed();
    void focusStartsOnOkAndFollowsTabOrder();
    void keepsProgramRunningWithoutTaskBarButton();
    void hasFixedClientArea();
    void placesControlsAtTheirPixels_data();
    void placesControlsAtTheirPixels();
    void okButtonCoversWhiteLine();
    void drawsBothLinesInTheirColours();
    void opensAtStoredPlaceOrOnScreen();
    void showsTimetablePictureAndOwnIcon();
};

void AboutTest::showsTextsOnCreation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption") << QString() << QStringLiteral("О Зорвел");
    QTest::newRow("title") << QStringLiteral("lblTitle") << QStringLiteral("Зорвел");
    QTest::newRow("version") << QStringLiteral("lblVersion") << QStringLiteral("Версия 0.1.0");
    // Latin O and K: the entry dialog's button is the Cyrillic one.
    QTest::newRow("button") << QStringLiteral("cmdOK") << QStringLiteral("OK");
}

void AboutTest::showsTextsOnCreation()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    frmAbout box;
    QCOMPARE(textOf(&box, name), expected);
}

void AboutTest::linesFitTheirLabels_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"lblTitle", "lblVersion", "Label1", "Label2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The labels keep their stored sizes, so a line longer than its label would be cut off.
void AboutTest::linesFitTheirLabels()
{
    QFETCH(QString, name);
    frmAbout box;
    const auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(!label->text().isEmpty());
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
             qPrintable(label->text()));
}

void AboutTest::closesAndIsDestroyed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on OK") << QStringLiteral("click");
    QTest::newRow("Return") << QStringLiteral("return");
    QTest::newRow("keypad Enter") << QStringLiteral("enter");
    QTest::newRow("Esc") << QStringLiteral("escape");
    QTest::newRow("close box") << QStringLiteral("closebox");
}

void AboutTest::closesAndIsDestroyed()
{
    QFETCH(QString, how);
    QPointer<frmAbout> box = new frmAbout;
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    auto *ok = box->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    QVERIFY(ok);

    // Keys go where a person's would: to the button holding the focus.
    if (how == QLatin1String("click"))
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == QLatin1String("return"))
        QTest::keyClick(ok, Qt::Key_Return);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(ok, Qt::Key_Escape);
    else
        box->close();

    QTRY_VERIFY(box.isNull());
}

void AboutTest::focusStartsOnOkAndFollowsTabOrder()
{
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(box.focusWidget(), box.findChild<QWidget *>(QStringLiteral("cmdOK")));

    const QStringList order = {QStringLiteral("cmdOK"),    QStringLiteral("picIcon"),
                               QStringLiteral("lblTitle"), QStringLiteral("lblVersion"),
                               QStringLiteral("Label1"),   QStringLiteral("Label2")};
    QStringList seen;
    QWidget *w = box.focusWidget();
    do {
        if (order.contains(w->objectName()))
            seen << w->objectName();
        w = w->nextInFocusChain();
    } while (w != box.focusWidget());
    QCOMPARE(seen, order);
}

void AboutTest::keepsProgramRunningWithoutTaskBarButton()
{
    frmAbout box;
    QCOMPARE(box.windowType(), Qt::Tool);
    QVERIFY(box.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void AboutTest::hasFixedClientArea()
{
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QSize client(374, 186); // 5610 x 2790 twips
    QCOMPARE(box.size(), client);
    QCOMPARE(box.minimumSize(), client);
    QCOMPARE(box.maximumSize(), client);
}

void AboutTest::placesControlsAtTheirPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("cmdOK") << QStringLiteral("cmdOK") << QRect(288, 160, 84, 23);
    QTest::newRow("lblTitle") << QStringLiteral("lblTitle") << QRect(70, 16, 259, 32);
    QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(72, 104, 259, 15);
    // 540 twips of room, but the picture box takes the size of its 32 x 32 picture.
    QTest::newRow("picIcon") << QStringLiteral("picIcon") << QRect(16, 16, 32, 32);
    QTest::newRow("Line1_1") << QStringLiteral("Line1_1") << QRect(0, 144, 371, 1);
    QTest::newRow("Line1_0") << QStringLiteral("Line1_0") << QRect(7, 164, 370, 2);
}

void AboutTest::placesControlsAtTheirPixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    frmAbout box;
    const auto *control = box.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
}

void AboutTest::okButtonCoversWhiteLine()
{
    frmAbout box;
    QCOMPARE(box.childAt(300, 164), box.findChild<QWidget *>(QStringLiteral("cmdOK")));
}

void AboutTest::drawsBothLinesInTheirColours()
{
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage image = box.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](int x, int y) { return image.pixelColor(QPoint(x, y) * ratio); };
    QCOMPARE(at(100, 144), QColor(128, 128, 128));
    QCOMPARE(at(100, 164), QColor(Qt::white));
    QCOMPARE(at(100, 165), QColor(Qt::white));
}

// The client area's top-left is stored at 6525, 7050 twips; a screen too small for the box
// pulls it back so that it lies wholly on the screen.
void AboutTest::opensAtStoredPlaceOrOnScreen()
{
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    const QRect place = box.geometry();
    QVERIFY(room.contains(place));
    const QPoint stored = screen->geometry().topLeft() + QPoint(435, 470);
    QVERIFY(place.x() == stored.x() || (place.x() < stored.x() && place.right() == room.right()));
    QVERIFY(place.y() == stored.y() || (place.y() < stored.y() && place.bottom() == room.bottom()));
}

// Both pictures come from the compiled-in SVGs; a wrong resource path gives an empty picture.
void AboutTest::showsTimetablePictureAndOwnIcon()
{
    frmAbout box;
    const auto *picture = box.findChild<QLabel *>(QStringLiteral("picIcon"));
    QVERIFY(picture);
    const QImage image = picture->pixmap().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
    QVERIFY(!box.windowIcon().pixmap(16, 16).isNull());
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
