#pragma once

#include <QString>
#include <optional>

// How many consecutive slots a lesson may take when it starts at slot `py`.
class CountRule {
public:
    // A whole number from 0 to 255, blanks around it allowed; nothing otherwise.
    static std::optional<int> parse(const QString &text);

    // 0 always fits; otherwise the lesson must end at slot 6 at the latest.
    static constexpr bool fits(int kolvo, int py) { return kolvo == 0 || kolvo <= 7 - py; }

    // The count prompt's text, naming the first count that does not fit, 8 - py.
    static QString promptText(int py);
    // The count prompt's default answer, the largest count that fits, 7 - py.
    static QString promptDefault(int py);

    // A number as the user sees it: a leading blank in the place of its sign (" 5", "-5").
    static QString signedNumber(int n);
};
