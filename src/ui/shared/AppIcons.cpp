#include "shared/AppIcons.h"

// Each icon is built once; QIcon is implicitly shared, so handing out copies is cheap.

QIcon AppIcons::timetable()
{
    static const QIcon icon(QStringLiteral(":/icons/zorvel.svg"));
    return icon;
}

QIcon AppIcons::entry()
{
    static const QIcon icon(QStringLiteral(":/icons/entry.svg"));
    return icon;
}

QIcon AppIcons::save()
{
    static const QIcon icon(QStringLiteral(":/icons/save.svg"));
    return icon;
}

QIcon AppIcons::clear()
{
    static const QIcon icon(QStringLiteral(":/icons/clear.svg"));
    return icon;
}

QIcon AppIcons::about()
{
    static const QIcon icon(QStringLiteral(":/icons/about.svg"));
    return icon;
}

QIcon AppIcons::stop()
{
    static const QIcon icon(QStringLiteral(":/icons/stop.svg"));
    return icon;
}
