#include "shared/CountPrompt.h"

#include "shared/NumberText.h"

QString CountPrompt::text(int firstTooMany)
{
    // The program's own text, misspelt "количесвто" included: users and their notes know it
    // so. The trailing blank and the number's sign place make the two blanks before the digit.
    return QStringLiteral("Введите количесвто пар меньше ") +
           NumberText::withSignPlace(firstTooMany);
}

QString CountPrompt::defaultText(int mostThatFit)
{
    return NumberText::withSignPlace(mostThatFit);
}

QString CountPrompt::title()
{
    return QStringLiteral("Ошибка");
}
