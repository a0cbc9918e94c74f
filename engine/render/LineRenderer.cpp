/*
 * Sizes and fills the point list of a polyline, and hands it to the context in the list for its
 * sorting order.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/DrawContext.h"

namespace engine {

// A negative count is taken as 0.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPositions(std::span<const Vec3> points) {
    std::copy_n(points.begin(), std::min(points.size(), positions_.size()), positions_.begin());
}

void LineRenderer::Draw(DrawContext& context) const {
    context.Polyline(context.Out(sortingOrder), positions_, width, material.color);
}

}  // namespace engine
