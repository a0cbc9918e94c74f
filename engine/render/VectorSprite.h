#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/render/ShapeGeometry.h"

namespace engine {

/// A sprite drawn from shapes instead of pixels, as a packaged asset (Sprites/<name>.json),
/// so it stays sharp at any size. Layers are drawn in order inside the sprite's rect:
/// positions and sizes are fractions of the rect (centre 0,0, edges ±0.5), radii and
/// outlines fractions of its shorter side. A "body" layer takes the outline given by the
/// sprite renderer (its `points`) instead, when it has one.
struct VectorSprite {
    struct Layer {
        ShapeKind shape = ShapeKind::RoundedBox;
        bool body = false;
        Vec2 center{};
        Vec2 size{1, 1};
        float cornerRadius = 0;
        std::vector<Vec2> points;
        float rotation = 0;  // degrees
        Color color = Color::White();
        Color outlineColor{0, 0, 0, 0};
        float outline = 0;

        template <class V>
        void Describe(V& v) {
            v.Field("shape", shape);
            v.Field("body", body);
            v.Field("center", center);
            v.Field("size", size);
            v.Field("cornerRadius", cornerRadius);
            v.Field("points", points);
            v.Field("rotation", rotation);
            v.Field("color", color);
            v.Field("outlineColor", outlineColor);
            v.Field("outline", outline);
        }
    };

    /// World units, when nothing else sizes the sprite.
    Vec2 size{1, 1};
    /// The order a world-space Image of this sprite is drawn at.
    int sortingOrder = 0;
    std::vector<Layer> layers;

    template <class V>
    void Describe(V& v) {
        v.Field("size", size);
        v.Field("sortingOrder", sortingOrder);
        v.Field("layers", layers);
    }
};

}  // namespace engine
