/*
 * Converts local points to the body's frame, checks them and creates Box2D fixtures, appending
 * each to the caller's list. A shape that fails a check is reported through Reject and adds
 * nothing to the list. Boxes go through the polygon path, so they share its checks.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsLimits.h"

namespace engine {
namespace {

// b2MulT applies the inverse of the frame: with a body at (10, 0) turned 90 degrees, world point
// (10, 2) becomes (2, 0). World z is dropped here.
b2Vec2 ToBody(const b2Transform& frame, const Transform& local, Vec3 point) {
    Vec3 world = local.TransformPoint(point);
    return b2MulT(frame, b2Vec2{world.x, world.y});
}

bool Sane(b2Vec2 p) { return PhysicsLimits::Point({p.x, p.y}); }

std::string OutOfRange() {
    return "shape point not finite or beyond +-" + PhysicsLimits::Text(PhysicsLimits::kMaxCoordinate);
}

// Widest extent of the points along x or y; a NaN makes it NaN.
float Extent(std::span<const b2Vec2> p) {
    // Starting from p[0] requires at least one point.
    b2Vec2 lo = p[0], hi = p[0];
    for (const b2Vec2& q : p) {
        lo = b2Min(lo, q);
        hi = b2Max(hi, q);
    }
    return std::max(hi.x - lo.x, hi.y - lo.y);
}

// Twice the signed area; near zero for collinear or repeated points.
float DoubleArea(std::span<const b2Vec2> p) {
    float a = 0;
    // The modulo closes the outline. A counterclockwise unit square from the origin sums 0 + 1 + 1
    // + 0 = 2; clockwise gives -2.
    for (std::size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return a;
}

}  // namespace

// The frame is copied, but body, def, local and out are kept by reference and must outlive the
// builder.
ShapeBuilder::ShapeBuilder(b2Body& body, const b2Transform& bodyFrame, const b2FixtureDef& def, const Transform& local,
                           std::vector<b2Fixture*>& out)
    : body_(body), frame_(bodyFrame), def_(def), local_(local), out_(out) {}

void ShapeBuilder::Reject(std::string_view why) const {
    PhysicsLimits::Report(local_.gameObject(), "collider " + std::string(why));
}

void ShapeBuilder::AddCircle(Vec3 center, float radius) {
    Vec3 scale = local_.lossyScale();
    // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scale (2,
    // -3) gives 1.5.
    float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    // Negated comparisons also refuse a NaN radius.
    if (!(r > b2_linearSlop)) return Reject("circle radius must be positive");
    if (!(r <= PhysicsLimits::kMaxExtent))
        return Reject("circle radius must be at most " + PhysicsLimits::Text(PhysicsLimits::kMaxExtent));
    b2CircleShape circle;
    circle.m_p = ToBody(frame_, local_, center);
    if (!Sane(circle.m_p)) return Reject(OutOfRange());
    circle.m_radius = r;
    // The shared def stays untouched; CreateFixture clones the shape, so a local one is enough.
    b2FixtureDef def = def_;
    def.shape = &circle;
    out_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> points) {
    // Must come before the loop, which fills an array of b2_maxPolygonVertices.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices)
        return Reject("a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points");
    std::array<b2Vec2, b2_maxPolygonVertices> v;
    for (std::size_t i = 0; i < points.size(); ++i) {
        v[i] = ToBody(frame_, local_, {points[i].x, points[i].y, 0});
        if (!Sane(v[i])) return Reject(OutOfRange());
    }
    std::span<const b2Vec2> used(v.data(), points.size());
    if (!(Extent(used) <= PhysicsLimits::kMaxExtent))
        return Reject("polygon wider than " + PhysicsLimits::Text(PhysicsLimits::kMaxExtent));
    // Box2D falls back to a unit box on a degenerate hull; refuse it instead.
    if (std::abs(DoubleArea(used)) < 4 * b2_linearSlop * b2_linearSlop) return Reject("polygon has no area");
    b2PolygonShape polygon;
    // Set builds the convex hull itself, so either winding works.
    polygon.Set(used.data(), static_cast<int32>(used.size()));
    b2FixtureDef def = def_;
    def.shape = &polygon;
    out_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder::AddBox(Vec3 center, Vec3 size) {
    // Center (1, 0) and size (2, 4) give corners from (0, -2) to (2, 2). A zero side is refused
    // later as having no area.
    float hx = size.x / 2, hy = size.y / 2;
    std::array<Vec2, 4> corners{{{center.x - hx, center.y - hy},
                                 {center.x + hx, center.y - hy},
                                 {center.x + hx, center.y + hy},
                                 {center.x - hx, center.y + hy}}};
    AddPolygon(corners);
}

void ShapeBuilder::AddEdges(std::span<const Vec2> points, bool loop) {
    if (points.empty()) return;  // not laid out yet
    if (points.size() < 2) return Reject("a chain needs at least 2 points");
    std::vector<b2Vec2> v(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        v[i] = ToBody(frame_, local_, {points[i].x, points[i].y, 0});
        if (!Sane(v[i])) return Reject(OutOfRange());
    }
    // The list may already hold fixtures of earlier shapes, so success is judged by growth.
    std::size_t before = out_.size();
    // Four points make 4 segments when looped and 3 when open; two points make 1 either way, as
    // closing would repeat it.
    std::size_t segments = loop && points.size() > 2 ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        b2Vec2 a = v[i], b = v[(i + 1) % v.size()];
        // Repeated or nearly equal neighbours would make an edge without a usable direction.
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        b2FixtureDef def = def_;
        def.shape = &edge;
        out_.push_back(body_.CreateFixture(&def));
    }
    if (out_.size() == before) Reject("chain has no segment of any length");
}

}  // namespace engine
