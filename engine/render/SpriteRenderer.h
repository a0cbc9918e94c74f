#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

/// A sprite in the world (see Sprites: a packaged PNG, or a vector sprite made of
/// shapes), centred on the object and tinted by `color`.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    /// World units; zero takes the object's collider bounds, else the sprite's own size.
    Vec2 size{};
    bool flipX = false;
    int sortingOrder = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("sprite", sprite);
        v.Field("color", color);
        v.Field("size", size);
        v.Field("flipX", flipX);
        v.Field("sortingOrder", sortingOrder);
    }
};

}  // namespace engine
