#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A line of segments through points in the object's local space, blocking from both
/// sides; `loop` closes it back to the first point.
class ChainCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    bool loop() const { return loop_; }
    void SetPoints(std::vector<Vec2> points, bool loop);

    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v.Field("points", points_);
        v.Field("loop", loop_);
    }

protected:
    void BuildShapes(ShapeBuilder& shapes) const override;

private:
    std::vector<Vec2> points_;
    bool loop_ = false;
};

}  // namespace engine
