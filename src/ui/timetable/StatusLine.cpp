#include "timetable/StatusLine.h"

#include "colours/SubjectPalette.h"
#include "group/GroupTimetable.h"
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
    , m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("lblstatus"));
    setGeometry(Twips::rect(Place::left, Place::top, Place::width, Place::height));
    setTextFormat(Qt::PlainText);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, quietText(grey));
    setPalette(grey);
}

QColor StatusLine::quietText(const QPalette &palette)
{
    // Readable text for everybody: WCAG's 4.5:1 for text of this size.
    constexpr double readable = 4.5;
    constexpr int steps = 20;
    const QColor text = palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    const auto rgb = [](const QColor &c) { return Rgb{quint32(c.rgb() & 0xffffff)}; };
    for (int step = steps / 2; step < steps; ++step) {
        const auto mix = [step](int a, int b) { return (a * step + b * (steps - step)) / steps; };
        const QColor grey(mix(text.red(), background.red()), mix(text.green(), background.green()),
                          mix(text.blue(), background.blue()));
        if (SubjectPalette::contrast(rgb(grey), rgb(background)) >= readable)
            return grey;
    }
    return text;
}

void StatusLine::follow(const GroupTimetable *group)
{
    connect(group, &GroupTimetable::loaded, this, [this, group] { setFolder(group->folder()); });
    m_group = group;
    connect(group, &GroupTimetable::stateChanged, this, [this, group] {
        followWeek();
        setUnsaved(group->isModified());
    });
    connect(group, &GroupTimetable::shownWeekChanged, this, [this] {
        followWeek();
        showText();
    });
    followWeek();
    setFolder(group->folder());
    setUnsaved(group->isModified());
}

void StatusLine::setToday(const QDate &today)
{
    m_today = today;
    followWeek();
    showText();
}

void StatusLine::followWeek()
{
    m_week = m_group && m_group->twoWeeks() ? m_group->term().nowText(m_today) : QString();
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
    QString text = m_folderName;
    if (!m_week.isEmpty())
        text += QStringLiteral(" — ") + m_week;
    if (m_unsaved)
        text += QStringLiteral(" — ") + unsavedText();
    setText(text);
    // Said as what it is, not as a bare folder name.
    QString said = QStringLiteral("Папка «%1»").arg(m_folderName);
    if (!m_week.isEmpty())
        said += QStringLiteral(", ") + m_week;
    setAccessibleName(m_unsaved ? said + QStringLiteral(", ") + unsavedText().toLower() : said);
}
