#pragma once

#include <QRegion>

#include <functional>

class QWidget;

// Where a change shows on screen: the pixels of `widget` that differ after `change` has run,
// in the widget's coordinates. An empty region means the user sees nothing new.
class PaintedChange {
public:
    static QRegion of(QWidget *widget, const std::function<void()> &change);
};
