/*
 * Stores the box's centre and size and has the base class re-create its shapes after either
 * changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider::SetCenter(Vec3 center) {
    center_ = center;
    Rebuild();
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider::BuildShapes(ShapeBuilder& shapes) const { shapes.AddBox(center_, size_); }

}  // namespace engine
