#pragma once
#include <span>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

/// What a polyline is drawn with. A value, so a component can keep a reference copy
/// (the colour to return to) beside the one in use.
struct Material {
    Color color = Color::White();

    template <class V>
    void Describe(V& v) {
        v.Field("color", color);
    }
};

/// A polyline through world-space points, drawn in the material's colour. Disabling the
/// component hides it.
class LineRenderer : public Drawable {
public:
    Material material;
    /// World units across.
    float width = 0.3f;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Keeps the first points; new points start at the origin.
    void SetPositionCount(int count);
    /// Throws std::out_of_range outside [0, positionCount()).
    Vec3 GetPosition(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    void SetPosition(int index, Vec3 position) { positions_.at(static_cast<std::size_t>(index)) = position; }
    /// Copies as many points as both the renderer and `points` hold; the count stays.
    void SetPositions(std::span<const Vec3> points);
    std::span<const Vec3> positions() const { return positions_; }

    template <class V>
    void Describe(V& v) {
        v.Field("material", material);
        v.Field("width", width);
        v.Field("sortingOrder", sortingOrder);
        v.Field("positions", positions_);
    }

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return DrawSpace::World; }

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
