#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class ShapeKind { Circle, Box, RoundedBox, Capsule, Polygon };
bool ParseEnum(std::string_view name, ShapeKind& kind);

/// Outlines of the convex shapes the renderers fill, as counter-clockwise points around
/// the origin. Curves get enough points to look round at `pixelsAcross` on the screen.
class ShapeGeometry {
public:
    /// `size` is the full width and height (a circle fits inside it, an ellipse when they
    /// differ); `cornerRadius` rounds a RoundedBox (clamped to half the shorter side); a
    /// Capsule is rounded across its shorter side. Polygon uses `points` as given.
    static std::vector<Vec2> Outline(ShapeKind kind, Vec2 size, float cornerRadius, std::span<const Vec2> points,
                                     float pixelsAcross = 64);
    /// The outline grown outwards by `amount` along each corner's bisector (for outlines
    /// drawn as a larger shape behind the fill).
    static std::vector<Vec2> Grow(std::span<const Vec2> outline, float amount);
    /// The part of a convex outline left of `xMax` (empty when none is).
    static std::vector<Vec2> ClipRight(std::span<const Vec2> outline, float xMax);
    /// Points of a round arc segment count for a radius seen at `pixels` on the screen.
    static int Segments(float pixels);
};

}  // namespace engine
