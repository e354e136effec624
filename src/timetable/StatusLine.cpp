/*
 * Shows a folder in small grey type, as plain text so that a name containing markup appears
 * literally.
 */
#include "timetable/StatusLine.h"

#include <QDir>

StatusLine::StatusLine(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("lblstatus"));
    setTextFormat(Qt::PlainText);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    setPalette(grey);
}

void StatusLine::setFolder(const QString &path)
{
    const QString full = QDir::toNativeSeparators(QDir::cleanPath(path));
    const QString name = QDir(path).dirName();
    // A root such as "/" has no directory name, so its full path is shown.
    setText(name.isEmpty() ? full : name);
    setToolTip(full);
}
