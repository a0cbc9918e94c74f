#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A convex polygon of 3 to 8 points in the object's local space.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v.Field("points", points_);
    }

protected:
    void BuildShapes(ShapeBuilder& shapes) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
