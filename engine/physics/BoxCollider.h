#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in the object's local space; only x and y of the size count.
class BoxCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void SetCenter(Vec3 center);
    void SetSize(Vec3 size);

    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v.Field("center", center_);
        v.Field("size", size_);
    }

protected:
    void BuildShapes(ShapeBuilder& shapes) const override;

private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
