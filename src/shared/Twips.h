#pragma once

// Positions and sizes are laid out in twips (1/1440 inch): 15 twips make one
// device-independent pixel, which Qt scales for high-DPI screens.
namespace Twips {
constexpr int perPixel = 15;
constexpr int toPixels(int twips)
{
    return (twips + perPixel / 2) / perPixel;
}
} // namespace Twips
