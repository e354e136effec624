#pragma once

#include "colours/Rgb.h"

#include <QColor>

// The core's colour as the painting code needs it.
inline QColor toColor(Rgb rgb)
{
    return QColor(rgb.red(), rgb.green(), rgb.blue());
}
