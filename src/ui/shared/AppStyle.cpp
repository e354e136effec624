#include "shared/AppStyle.h"

#include "shared/DeferredIcon.h"

#include <QPointer>
#include <QWidget>

AppStyle::AppStyle() = default;

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The option lives only for this call; the widget tells the direction, if it still exists.
    const QPointer<const QWidget> owner(widget);
    const QPointer<const AppStyle> self(this);
    return DeferredIcon::of([self, owner, standardIcon] {
        return self ? self->QProxyStyle::standardIcon(standardIcon, nullptr, owner.data())
                    : QIcon();
    });
}
