#pragma once

#include <QFont>

// The font the windows were designed in, 8.25-point MS Sans Serif, or the nearest sans serif
// the system has: the fixed places and the blank-aligned headings depend on its metrics.
class AppFont {
public:
    static QFont classic();
};
