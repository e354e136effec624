#pragma once

#include <QProxyStyle>

// The program's style: the one Qt would choose, except that the menu bar's overflow arrow
// (shown only when the window is too narrow for its menus) is made when first drawn. Every
// menu bar makes that arrow at once, and its picture file would load Qt's image plugins before
// the window's first paint.
class AppStyle : public QProxyStyle {
    Q_OBJECT

public:
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
