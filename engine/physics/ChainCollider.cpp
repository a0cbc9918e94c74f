/*
 * Keeps the chain's points and loop flag, set together so that one change costs one rebuild.
 */
#include "engine/physics/ChainCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void ChainCollider::SetPoints(std::vector<Vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    Rebuild();
}

void ChainCollider::BuildShapes(ShapeBuilder& shapes) const { shapes.AddEdges(points_, loop_); }

}  // namespace engine
