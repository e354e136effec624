#pragma once

#include <QString>

// The texts of the prompt that asks again for a lesson's count of slots.
class CountPrompt {
public:
    // "Введите количесвто пар меньше  5": the first count that does not fit, after two blanks.
    static QString text(int firstTooMany);
    // " 4": the largest count that fits, offered as the answer.
    static QString defaultText(int mostThatFit);
    static QString title(); // "Ошибка"
};
