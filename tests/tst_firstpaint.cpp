// What the timetable window costs before its first paint: no picture is read then, so no
// image plugin is loaded; the pictures come right after, and the menu bar's overflow arrow
// when it is first shown.
#include "shared/AppStyle.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"
#include "timetable/frmzorvel.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The libraries of Qt's picture plugins mapped into this process: image readers and the SVG
// icon engine.
QStringList picturePlugins()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return {u"(no /proc/self/maps)"_s};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if ((path.contains(u"/imageformats/"_s) || path.contains(u"/iconengines/"_s)) &&
            !found.contains(path))
            found.append(path);
    }
    return found;
}

// Takes the list once the window's first frame has been painted in full, before anything
// the paint queued runs.
class AfterFirstFrame : public QObject {
public:
    explicit AfterFirstFrame(QWidget &window)
        : m_window(window)
    {
        m_window.installEventFilter(this);
    }

    bool done = false;
    QStringList plugins;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                plugins = picturePlugins();
                done = true;
            });
        }
        return false;
    }

private:
    QWidget &m_window;
};

// Pixels of `image` that are not fully transparent.
int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    }
    return painted;
}

// Pixels of `image` whose colour differs clearly from `colour`.
int differentPixels(const QImage &image, QRgb colour)
{
    constexpr int clearly = 48;
    int different = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            different += qAbs(qGray(p) - qGray(colour)) > clearly;
        }
    }
    return different;
}

} // namespace

class tst_firstpaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noPictureBeforeTheFirstPaint();
    void overflowArrowHasItsPicture();
};

void tst_firstpaint::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the process's mapped libraries from /proc");
#endif
    // As the program starts: its own style before the first window.
    QApplication::setStyle(new AppStyle);
    QVERIFY2(picturePlugins().isEmpty(), qPrintable(picturePlugins().join(u", "_s)));
}

void tst_firstpaint::noPictureBeforeTheFirstPaint()
{
    ScratchFolder folder;
    folder.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    AfterFirstFrame first(w);
    w.show();
    QTRY_VERIFY(first.done);
    QVERIFY2(first.plugins.isEmpty(), qPrintable(first.plugins.join(u", "_s)));

    // Right after it, the buttons get their pictures, drawn from SVG.
    auto *save = w.findChild<QPushButton *>(u"cmdsave"_s);
    QVERIFY(save);
    QTRY_VERIFY(!save->icon().isNull());
    QVERIFY(paintedPixels(save->icon().pixmap(save->iconSize()).toImage()) > 0);
    QVERIFY(!picturePlugins().isEmpty());
}

void tst_firstpaint::overflowArrowHasItsPicture()
{
    // Too narrow for its menus, the menu bar shows the arrow that opens the rest, with its
    // picture.
    ScratchFolder folder;
    folder.seedFromSample();
    BoxScript boxes;
    frmzorvel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *arrow = w.menuBar()->findChild<QToolButton *>(u"qt_menubar_ext_button"_s);
    QVERIFY(arrow);
    QVERIFY(!arrow->isVisible());
    w.resize(w.menuBar()->actionGeometry(w.menuBar()->actions().first()).width() + 20, w.height());
    QTRY_VERIFY(arrow->isVisible());
    QVERIFY(paintedPixels(arrow->icon().pixmap(arrow->iconSize()).toImage()) > 0);
    // On screen: a plain button without a picture would be all of its corner's colour.
    const QImage shown = arrow->grab().toImage();
    QVERIFY(differentPixels(shown, shown.pixel(0, 0)) > 0);
}

QTEST_MAIN(tst_firstpaint)
#include "tst_firstpaint.moc"
