/*
 * Reduces a level to a text that is equal for layouts with the same obstacles and items up to
 * small shifts, capture order and left-right mirroring. Of gathers the shapes, and Write rounds
 * them to a grid and sorts them.
 */
#include "tools/levels/LayoutSignature.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "tools/solver/SceneView.h"

namespace tools {
namespace {

struct Shape {
    engine::Vec2 centre;
    engine::Vec2 extent;  // bounding box size
    char kind;            // 'o' obstacle, 'i' item
};

std::string Write(std::vector<Shape> shapes, float quantum, float mirror) {
    std::vector<std::string> parts;
    for (const Shape& s : shapes)
        parts.push_back(fmt::format("{}{},{},{},{}", s.kind, std::lround(mirror * s.centre.x / quantum),
                                    std::lround(s.centre.y / quantum), std::lround(s.extent.x / quantum),
                                    std::lround(s.extent.y / quantum)));
    // Sorting removes the order in which the shapes were captured.
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const auto& p : parts) out += p + ";";
    return out;
}

}  // namespace

std::string LayoutSignature::Of(const engine::GameObject& level) {
    const SceneView view = SceneView::Capture(level);
    std::vector<Shape> shapes;
    for (const ConvexPolygon& polygon : view.obstacles) {
        // The box starts at the first point, so a polygon needs at least one. The centre is the
        // mean of the points, not the middle of the box.
        engine::Vec2 lo = polygon.points().front(), hi = lo, sum{};
        for (engine::Vec2 p : polygon.points()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            sum = sum + p;
        }
        shapes.push_back({sum * (1.0f / float(polygon.points().size())), hi - lo, 'o'});
    }
    for (const SceneView::Item& item : view.items) shapes.push_back({item.position, {item.radius, item.radius}, 'i'});
    // Half a body radius is one grid step; the floor keeps the divisor above zero.
    const float quantum = std::max(view.bodyRadius * 0.5f, 0.01f);
    // A layout and its mirror image produce the same two texts, so taking the smaller gives both
    // one signature.
    return std::min(Write(shapes, quantum, 1), Write(shapes, quantum, -1));
}

}  // namespace tools
