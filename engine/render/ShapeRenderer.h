#pragma once
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/ShapeGeometry.h"

namespace engine {

/// A flat shape in the world, in the object's local space (so it moves, turns and scales
/// with the object), filled with `color` and ringed by an outline when `outlineWidth` > 0.
class ShapeRenderer : public Drawable {
public:
    ShapeKind shape = ShapeKind::Circle;
    /// World units: full width and height.
    Vec2 size{1, 1};
    float cornerRadius = 0.2f;
    /// Convex polygon points (Polygon only), local units.
    std::vector<Vec2> points;
    Vec2 offset{};
    Color color = Color::White();
    Color outlineColor{0, 0, 0, 1};
    /// World units outside the shape.
    float outlineWidth = 0;
    /// Higher orders are drawn over lower ones; equal orders in hierarchy order.
    int sortingOrder = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("shape", shape);
        v.Field("size", size);
        v.Field("cornerRadius", cornerRadius);
        v.Field("points", points);
        v.Field("offset", offset);
        v.Field("color", color);
        v.Field("outlineColor", outlineColor);
        v.Field("outlineWidth", outlineWidth);
        v.Field("sortingOrder", sortingOrder);
    }

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return DrawSpace::World; }
};

}  // namespace engine
