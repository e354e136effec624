#pragma once

#include "colours/Rgb.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Week;

// The light backgrounds that tell a week's subjects apart, and which subject gets which.
// A subject keeps its colour for as long as the set of subjects of the week stays the same,
// on every start and on every machine.
class SubjectPalette {
public:
    // Subject key -> colour.
    using Assignment = QHash<QString, Rgb>;

    // The background colours, all light enough for textColour().
    static const QList<Rgb> &colours();
    // The dark text drawn on every tinted cell, whatever the desktop theme.
    static constexpr Rgb textColour() { return Rgb{0x1a1a1a}; }

    // Contrast ratio of two colours from their relative luminance, 1 to 21.
    static double contrast(Rgb a, Rgb b);

    // Subjects are told apart by this many characters at most.
    static constexpr qsizetype maxKeyChars = 200;

    // The subject of a subject cell as colours know it: the text before the first " - ", at
    // most maxKeyChars of it, without the blanks around it, case-folded. Empty for a cell
    // without a subject.
    static QString key(const QString &subjectCell);

    // A colour for every subject of the week. Subjects are taken by name; each starts at the
    // colour its name hashes to and moves on to the next one free. Only a week with more
    // subjects than colours repeats one.
    static Assignment assign(const Week &week);

    // The background of a subject cell (and its room cell), or nothing for a cell without one.
    static std::optional<Rgb> colourOf(const Assignment &assignment, const QString &subjectCell);
};
