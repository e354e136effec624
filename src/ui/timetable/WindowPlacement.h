#pragma once

#include <QRect>

// Where a window goes on a screen: at the place it asks for, or moved up and left only as far
// as the screen's free area needs, never past the area's top-left corner.
class WindowPlacement {
public:
    // `wanted` is the window without its frame; `room` is the screen's free area. The result
    // has the size of `wanted`.
    static QRect onScreen(const QRect &wanted, const QRect &room);
};
