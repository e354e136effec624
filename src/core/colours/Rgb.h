#pragma once

#include <QtGlobal>

// A colour as three 8-bit channels, so the core can name colours without Qt Gui.
struct Rgb {
    quint32 value = 0; // 0xRRGGBB

    constexpr int red() const { return int((value >> 16) & 0xff); }
    constexpr int green() const { return int((value >> 8) & 0xff); }
    constexpr int blue() const { return int(value & 0xff); }

    friend constexpr bool operator==(Rgb a, Rgb b) { return a.value == b.value; }
    friend constexpr bool operator!=(Rgb a, Rgb b) { return a.value != b.value; }
};
