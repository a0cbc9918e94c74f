#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

/// A sprite in the world (see Sprites: a packaged PNG, or a vector sprite made of
/// shapes), centred on the object and tinted by `color`.
class SpriteRenderer : public Drawable {
public:
    std::string sprite;
    Color color = Color::White();
    /// World units; zero takes the sprite's own size.
    Vec2 size{};
    /// A convex outline in local units that the vector sprite's "body" layers take instead
    /// of their own shape, for art that follows an irregular piece; empty keeps their shapes.
    std::vector<Vec2> points;
    bool flipX = false;
    int sortingOrder = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("sprite", sprite);
        v.Field("color", color);
        v.Field("size", size);
        v.Field("points", points);
        v.Field("flipX", flipX);
        v.Field("sortingOrder", sortingOrder);
    }

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return DrawSpace::World; }
};

}  // namespace engine
