/*
 * Fits a rect of a given aspect into the drawable area and maps window points into it.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(Vec2 drawableSize, Vec2 windowSize, float aspect) {
    Vec2 size = drawableSize;
    if (size.x > size.y * aspect)
        size.x = std::round(size.y * aspect);
    else
        size.y = std::round(size.x / aspect);
    // Floored to whole pixels. With 1920x1080 drawable and aspect 9/16, the width is 607.5,
    // rounded to 608, and the corner is at x = 656.
    Vec2 corner{std::floor((drawableSize.x - size.x) * 0.5f), std::floor((drawableSize.y - size.y) * 0.5f)};
    Vec2 ratio{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1,
               windowSize.y > 0 ? drawableSize.y / windowSize.y : 1};
    return Letterbox{{corner, size}, ratio};
}

Vec2 Letterbox::ToScreen(Vec2 windowPoint) const {
    Vec2 pixel{windowPoint.x * pixelRatio.x, windowPoint.y * pixelRatio.y};
    // Flips y: the rect's bottom edge becomes 0.
    return {pixel.x - viewport.position.x, viewport.position.y + viewport.size.y - pixel.y};
}

}  // namespace engine
