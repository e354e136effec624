#pragma once

#include "colours/Rgb.h"

#include <QColor>

// The core's colour as the painting code needs it.
inline QColor toColor(Rgb rgb)
{
    return QColor(rgb.red(), rgb.green(), rgb.blue());
}

// A colour the style or the palette gives, as the core's, whose alpha it leaves out.
inline Rgb toRgb(const QColor &color)
{
    return Rgb{quint32(color.rgb() & 0xffffff)};
}
