#include "shared/NumberText.h"

QString NumberText::withSignPlace(int n)
{
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}
