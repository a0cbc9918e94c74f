/*
 * Points are stored unchecked; ShapeBuilder::AddPolygon refuses bad ones when BuildShapes passes
 * them on.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider::BuildShapes(ShapeBuilder& shapes) const { shapes.AddPolygon(points_); }

}  // namespace engine
