#include "timetable/StatusLine.h"

#include "shared/Twips.h"

#include <QDir>

// In twips, inside the client area of 16875 x 5625; the grid ends at 3615.
namespace Place {
constexpr int left = 120;
constexpr int top = 5280;
constexpr int width = 16635;
constexpr int height = 255;
} // namespace Place

StatusLine::StatusLine(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("lblstatus"));
    setGeometry(Twips::rect(Place::left, Place::top, Place::width, Place::height));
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
    m_folderName = name.isEmpty() ? full : name;
    setToolTip(full);
    showText();
}

void StatusLine::setUnsaved(bool unsaved)
{
    m_unsaved = unsaved;
    showText();
}

QString StatusLine::unsavedText()
{
    return QStringLiteral("Есть несохранённые изменения");
}

void StatusLine::showText()
{
    setText(m_unsaved ? m_folderName + QStringLiteral(" — ") + unsavedText() : m_folderName);
}
