#include "timetable/SlotTime.h"

#include <QRegularExpression>

std::optional<TimeRange> SlotTime::parse(const QString &text)
{
    // \s with Unicode properties also takes the no-break space a copied text may bring.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]{1,2})[:.]([0-9]{2})\\s*[-\\x{2013}\\x{2014}\\x{2212}]\\s*"
                       "([0-9]{1,2})[:.]([0-9]{2})\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QTime start(match.captured(1).toInt(), match.captured(2).toInt());
    const QTime end(match.captured(3).toInt(), match.captured(4).toInt());
    if (!start.isValid() || !end.isValid() || end <= start)
        return std::nullopt;
    return TimeRange{start, end};
}
