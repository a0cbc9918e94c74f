#pragma once
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace engine {

/// The largest rect of the game's shape centred in the window's drawable area, and the
/// mapping of window points into it. Window points have the origin at the top left;
/// game screen points at the bottom left of the rect.
struct Letterbox {
    /// Drawable pixels, origin at the top left.
    Rect viewport;
    /// Drawable pixels per window coordinate (above 1 on high-density screens).
    Vec2 pixelRatio{1, 1};

    /// `aspect` is width over height (9/16 for a portrait phone).
    static Letterbox Fit(Vec2 drawableSize, Vec2 windowSize, float aspect);
    Vec2 ToScreen(Vec2 windowPoint) const;
    Vec2 screenSize() const { return viewport.size; }
};

}  // namespace engine
