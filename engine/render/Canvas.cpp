/*
 * Converts between screen pixels and the units of the reference layout; ScreenSize yields only
 * positive sides, so LayoutSize never divides by zero.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Vec2 Canvas::ScreenSize(const World& world) {
    Vec2 size = world.input.screenSize;
    return size.x > 0 && size.y > 0 ? size : kReferenceResolution;
}

float Canvas::ScaleFactor(Vec2 screen, Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // The tighter side decides: 540 x 1200 against 1080 x 1920 gives min(0.5, 0.625) = 0.5, hence
    // a layout of 1080 x 2400.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::LayoutSize(const World& world) {
    const Vec2 screen = ScreenSize(world);
    return screen * (1.0f / ScaleFactor(screen, kReferenceResolution));
}

}  // namespace engine
