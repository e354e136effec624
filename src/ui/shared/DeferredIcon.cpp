#include "shared/DeferredIcon.h"

#include <utility>

QIcon DeferredIcon::of(std::function<QIcon()> make)
{
    return QIcon(new DeferredIcon(std::move(make)));
}

DeferredIcon::DeferredIcon(std::function<QIcon()> make)
    : m_make(std::move(make))
{
}

const QIcon &DeferredIcon::icon()
{
    if (!m_icon)
        m_icon = m_make();
    return *m_icon;
}

void DeferredIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIcon::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QPixmap DeferredIcon::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIcon::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                   qreal scale)
{
    return icon().pixmap(size, scale, mode, state);
}

QList<QSize> DeferredIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIcon::iconName()
{
    return icon().name();
}

bool DeferredIcon::isNull()
{
    return false;
}

QString DeferredIcon::key() const
{
    return QStringLiteral("DeferredIcon");
}

QIconEngine *DeferredIcon::clone() const
{
    // A copy made before the first use makes its own icon, from the same recipe.
    auto *copy = new DeferredIcon(m_make);
    copy->m_icon = m_icon;
    return copy;
}
