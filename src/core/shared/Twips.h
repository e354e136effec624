#pragma once

#include <QRect>

// Positions and sizes are laid out in twips (1/1440 inch): 15 twips make one
// device-independent pixel, which Qt scales for high-DPI screens.
namespace Twips {
constexpr int perPixel = 15;
constexpr int toPixels(int twips)
{
    return (twips + perPixel / 2) / perPixel;
}
// A control's place given in twips: left, top, width, height.
constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
} // namespace Twips
