#include "group/GroupTerm.h"

#include "settings/GroupSettings.h"

namespace {

const QString firstKey = QStringLiteral("first");
const QString lastKey = QStringLiteral("last");
const QString parityKey = QStringLiteral("parity");
const QString numerator = QStringLiteral("numerator");
const QString denominator = QStringLiteral("denominator");

QDate dateOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

} // namespace

GroupTerm::GroupTerm(const QDate &first, const QDate &last, WeekParity::Kind firstWeek)
    : m_first(first)
    , m_last(last)
    , m_firstWeek(firstWeek)
{
}

GroupTerm GroupTerm::read(const GroupSettings &settings)
{
    const QString parity = settings.value(section(), parityKey).trimmed().toCaseFolded();
    // Anything but a name of the second week leaves the default: the first week is the
    // числитель. The Russian names are what a person writes into the file by hand.
    const bool second = parity == denominator || parity == QStringLiteral("знаменатель") ||
                        parity == QLatin1String("2");
    return GroupTerm(dateOf(settings.value(section(), firstKey)),
                     dateOf(settings.value(section(), lastKey)),
                     second ? WeekParity::Kind::Denominator : WeekParity::Kind::Numerator);
}

void GroupTerm::writeTo(GroupSettings &settings) const
{
    settings.setValue(section(), firstKey, m_first.toString(Qt::ISODate));
    settings.setValue(section(), lastKey, m_last.toString(Qt::ISODate));
    settings.setValue(section(), parityKey,
                      m_firstWeek == WeekParity::Kind::Denominator ? denominator : numerator);
}

std::optional<GroupTerm::Now> GroupTerm::at(const QDate &date) const
{
    if (!isSet() || !date.isValid() || date < m_first || date > m_last)
        return std::nullopt;
    const WeekParity parity(m_first, m_firstWeek);
    return Now{parity.kindOf(date), parity.weekNumber(date)};
}

QString GroupTerm::nowText(const QDate &date) const
{
    const std::optional<Now> now = at(date);
    if (!now)
        return QString();
    return QStringLiteral("сейчас %1, %2-я неделя")
        .arg(now->kind == WeekParity::Kind::Numerator ? QStringLiteral("числитель")
                                                      : QStringLiteral("знаменатель"))
        .arg(now->number);
}
