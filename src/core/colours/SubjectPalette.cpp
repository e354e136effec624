#include "colours/SubjectPalette.h"

#include "colours/SubjectColours.h"

#include "timetable/Lesson.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace {

// Light tints picked so that any two stay apart (at least 8.8 in CIELAB) for normal sight and
// for simulated protanopia, deuteranopia and tritanopia; none near the grey of the headings.
const QList<Rgb> palette = {
    Rgb{0xffaabb}, Rgb{0xbbeeee}, Rgb{0xaaaaff}, Rgb{0xffddaa}, Rgb{0x77eeff}, Rgb{0xaabb66},
    Rgb{0x77bbdd}, Rgb{0xccee88}, Rgb{0xccbb99}, Rgb{0x77ddcc}, Rgb{0x88dd88}, Rgb{0xddddbb},
    Rgb{0x99ccdd}, Rgb{0xccbbff}, Rgb{0xaadd66}, Rgb{0x99bbaa},
};

// FNV-1a over the UTF-8 bytes: the same on every run and every Qt version, unlike qHash.
quint32 stableHash(const QString &text)
{
    quint32 h = 2166136261u;
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        h ^= quint32(quint8(c));
        h *= 16777619u;
    }
    return h;
}

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

const QList<Rgb> &SubjectPalette::colours()
{
    return palette;
}

double SubjectPalette::contrast(Rgb a, Rgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString SubjectPalette::key(const QString &subjectCell)
{
    // Only the start is read, so that a cell of megabytes costs no more than a short one.
    const QStringView start = QStringView(subjectCell).left(maxKeyChars + Lesson::joint().size());
    const qsizetype at = start.indexOf(Lesson::joint());
    const QStringView subject = start.left(at < 0 ? maxKeyChars : std::min(at, maxKeyChars));
    return subject.trimmed().toString().toCaseFolded();
}

qsizetype SubjectPalette::firstChoice(const QString &key)
{
    return qsizetype(stableHash(key) % quint32(palette.size()));
}

SubjectPalette::Assignment SubjectPalette::assign(const Week &week)
{
    SubjectColours colours;
    colours.follow(week);
    return colours.assignment();
}

std::optional<Rgb> SubjectPalette::colourOf(const Assignment &assignment,
                                            const QString &subjectCell)
{
    const auto it = assignment.constFind(key(subjectCell));
    if (it == assignment.constEnd())
        return std::nullopt;
    return it.value();
}
