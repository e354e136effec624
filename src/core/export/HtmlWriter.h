#pragma once

#include "colours/SubjectPalette.h"
#include "timetable/NamedWeek.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The group's weeks as one self-contained web page: inline style, no script, nothing fetched
// from elsewhere. Wide screens and paper get the table as on paper: columns as wide as their
// content, a lesson over several slots one cell, no word broken unless it is longer than its
// column. A screen narrower than phoneWidth gets the week day by day instead, a heading per day
// and its lessons as a list: "1 пара · 8:30–10:00 · Физика - лекция · ауд. 101". A group has one
// week today, the list's first; a second one's lessons will share their slots with the first's.
class HtmlWriter {
public:
    // Below this width in CSS pixels the page shows the list.
    static constexpr int phoneWidth = 700;
    // A longer word may break wherever its column needs; a shorter one never breaks.
    static constexpr int longWordChars = 30;

    // A lesson's background as 0xRRGGBB (a QRgb's alpha is ignored), chosen from its subject
    // cell for both its cells; none leaves them plain.
    using SubjectColour = std::function<std::optional<quint32>(const QString &subjectCell)>;

    // With the group's subject colours, as on screen and on paper.
    static QByteArray write(const QList<NamedWeek> &weeks, const QString &title,
                            const SubjectPalette::Assignment &colours);
    // With colours of the caller's choosing; an empty function leaves every lesson plain.
    static QByteArray write(const QList<NamedWeek> &weeks, const QString &title,
                            const SubjectColour &colourOf);

    // A cell's text as page text: markup characters escaped, line breaks as <br>.
    static QString escape(const QString &text);
};
