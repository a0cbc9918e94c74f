#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A circle (a sphere seen from the camera); the radius grows with the larger of the
/// object's x and y scales.
class CircleCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(Vec3 center);
    void SetRadius(float radius);

    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v.Field("center", center_);
        v.Field("radius", radius_);
    }

protected:
    void BuildShapes(ShapeBuilder& shapes) const override;

private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
