#pragma once

// The window's design, in twips.
namespace Geometry {
constexpr int clientWidth = 16875;
constexpr int clientHeight = 5625;
// Where the client area's top-left corner first stands on the screen.
constexpr int screenLeft = 900;
constexpr int screenTop = 5100;
// The grid reaches 60 past the client area's right edge.
constexpr int gridLeft = 0;
constexpr int gridTop = 1200;
constexpr int gridWidth = 16935;
constexpr int gridHeight = 2415;
constexpr int buttonTop = 240;
constexpr int buttonSize = 735;
// cmdsave and cmdclear overlap by 15.
constexpr int saveLeft = 960;
constexpr int clearLeft = 1680;
constexpr int aboutLeft = 2520;
constexpr int endLeft = 3360;
} // namespace Geometry
