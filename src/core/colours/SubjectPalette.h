#pragma once

#include "colours/Rgb.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Week;

// The light backgrounds that tell a week's subjects apart, and how a subject is known to them.
// Which subject has which colour, from change to change, is SubjectColours'.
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

    // Where a subject's search for a free colour starts: the index its key hashes to, the same
    // on every run and every machine.
    static qsizetype firstChoice(const QString &key);

    // The colours of a week whose group has none yet (see SubjectColours): subjects are taken by
    // name; each starts at its first choice and moves on to the next colour free. Only a week
    // with more subjects than colours repeats one.
    static Assignment assign(const Week &week);

    // The background of a subject cell (and its room cell), or nothing for a cell without one.
    static std::optional<Rgb> colourOf(const Assignment &assignment, const QString &subjectCell);
};
