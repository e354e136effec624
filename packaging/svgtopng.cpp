// Renders the program's SVG icon into the PNG sizes of the hicolor icon theme, at build time.
//
//   svgtopng ICON.svg OUTDIR SIZE...
//
// writes OUTDIR/<SIZE>x<SIZE>/apps/<name of ICON>.png for each SIZE.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "svgtopng: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Painting an SVG into an image needs no screen, so there is no QGuiApplication and the
    // build needs no display.
    QCoreApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return fail(QStringLiteral("usage: svgtopng ICON.svg OUTDIR SIZE..."));

    const QString source = args.at(1);
    const QString outDir = args.at(2);
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(source));
    const QString name = QFileInfo(source).completeBaseName() + QStringLiteral(".png");

    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size < 1 || size > 4096)
            return fail(QStringLiteral("bad size %1").arg(args.at(i)));

        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }

        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(dir))
            return fail(QStringLiteral("cannot make %1").arg(dir));
        // A build stopped half-way must not leave a broken icon that looks up to date.
        QSaveFile target(dir + u'/' + name);
        if (!target.open(QIODevice::WriteOnly) || !image.save(&target, "PNG") || !target.commit())
            return fail(QStringLiteral("cannot write %1").arg(target.fileName()));
    }
    return 0;
}
