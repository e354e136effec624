#pragma once

#include "colours/SubjectPalette.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class Week;

// The week as one self-contained web page: inline style, no script, nothing fetched from
// elsewhere. The table is laid out as on screen; on a narrow phone it scrolls sideways rather
// than shrinking, and it prints on one landscape page.
class HtmlWriter {
public:
    // A lesson's background as 0xRRGGBB (a QRgb's alpha is ignored), chosen from its subject
    // cell for both its cells; none leaves them plain.
    using SubjectColour = std::function<std::optional<quint32>(const QString &subjectCell)>;

    // With the group's subject colours, as on screen and on paper.
    static QByteArray write(const Week &week, const QString &title,
                            const SubjectPalette::Assignment &colours);
    // With colours of the caller's choosing; an empty function leaves every lesson plain.
    static QByteArray write(const Week &week, const QString &title, const SubjectColour &colourOf);

    // A cell's text as page text: markup characters escaped, line breaks as <br>.
    static QString escape(const QString &text);
};
