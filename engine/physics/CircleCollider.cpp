/*
 * Stores the circle's centre and radius; each setter rebuilds at once, even when the value stays
 * the same.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider::SetCenter(Vec3 center) {
    center_ = center;
    Rebuild();
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider::BuildShapes(ShapeBuilder& shapes) const { shapes.AddCircle(center_, radius_); }

}  // namespace engine
