#pragma once
// Reading colours back from screenshots, for tests that check what a frame shows.
#include <cmath>
#include <string>

#include "engine/backend/sdl/Screenshot.h"
#include "engine/render/Rect.h"

namespace screenshottest {

using engine::Color;
using engine::Rect;
using engine::Screenshot;
using engine::Vec2;

inline bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// Pixels inside `rect` within a tolerance of `color`.
inline int CountNear(const Screenshot& shot, Rect rect, Color color) {
    int count = 0;
    for (int y = static_cast<int>(rect.yMin()); y < static_cast<int>(rect.yMax()); ++y)
        for (int x = static_cast<int>(rect.xMin()); x < static_cast<int>(rect.xMax()); ++x)
            count += Near(shot.Pixel(x, y), color, 0.12f) ? 1 : 0;
    return count;
}

inline Color At(const Screenshot& shot, Vec2 p) { return shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

}  // namespace screenshottest
