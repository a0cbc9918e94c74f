/*
 * Builds convex outlines and answers questions about them: whether a point is inside, whether a
 * segment passes through, and how far off the outline is. Each non-empty polygon starts in the
 * hull constructor, which orders the points and then has the edge normals, extents and bounding
 * box measured. The inside and crossing tests read those stored values, so points_ must not change
 * without another Measure().
 */
#include "tools/solver/ConvexPolygon.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

using engine::Vec2;

// Twice the signed area of the triangle: (0,0), (1,0), (1,1) is a left turn and gives 1; points in
// a line give 0.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 OutwardNormal(Vec2 a, Vec2 b) { return Vec2{b.y - a.y, a.x - b.x}.Normalized(); }  // for CCW outlines

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    // When a and b coincide, t stays 0 and the distance is to a, without a division by zero.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

}  // namespace

ConvexPolygon::ConvexPolygon(std::span<const Vec2> input) {
    // Andrew's monotone chain.
    std::vector<Vec2> pts(input.begin(), input.end());
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return;
    std::vector<Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (Vec2 p : pts) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 1e-7f) --k;
        hull[k++] = p;
    }
    // The last sorted point already ends the lower chain, so the way back starts one before it;
    // lower keeps the pops from eating into that chain.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-7f) --k;
        hull[k++] = pts[i];
    }
    // The way back ends on the first point again, so that repeat is dropped. Points in a line
    // leave only two here, and the polygon stays empty.
    hull.resize(k - 1);
    if (hull.size() >= 3) points_ = std::move(hull);
    Measure();
}

// axes_[i] belongs to the edge that leaves points_[i]; Contains relies on the two lists matching.
void ConvexPolygon::Measure() {
    axes_.clear();
    if (empty()) return;
    min_ = max_ = points_[0];
    for (Vec2 p : points_) {
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vec2 axis = OutwardNormal(points_[i], points_[(i + 1) % points_.size()]);
        float lo = Dot(points_[0], axis), hi = lo;
        for (Vec2 p : points_) {
            lo = std::min(lo, Dot(p, axis));
            hi = std::max(hi, Dot(p, axis));
        }
        axes_.push_back({axis, lo, hi});
    }
}

ConvexPolygon ConvexPolygon::AroundCircle(Vec2 center, float radius, int sides) {
    std::vector<Vec2> pts;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(sides);
    // With 12 sides the corners lie at radius / cos(15°), about 1.035 radii out, which puts the
    // edge middles at one radius.
    const float r = radius / std::cos(step / 2);
    for (int i = 0; i < sides; ++i) {
        float a = step * static_cast<float>(i);
        pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return ConvexPolygon(pts);
}

ConvexPolygon ConvexPolygon::AlongSegment(Vec2 a, Vec2 b, float halfWidth) {
    Vec2 n = OutwardNormal(a, b) * halfWidth;
    Vec2 pts[] = {a + n, b + n, b - n, a - n};
    return ConvexPolygon(pts);
}

ConvexPolygon ConvexPolygon::Inflated(float distance) const {
    if (empty() || distance <= 0) return *this;
    constexpr float kMaxArc = std::numbers::pi_v<float> / 4;
    std::vector<Vec2> pts;
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = points_[(i + n - 1) % n], v = points_[i], next = points_[(i + 1) % n];
        Vec2 n1 = OutwardNormal(prev, v), n2 = OutwardNormal(v, next);
        float a1 = std::atan2(n1.y, n1.x), a2 = std::atan2(n2.y, n2.x);
        // atan2 jumps at 180°: normals at 135° and -135° would give a turn of -270°, and the added
        // full circle makes it 90°.
        if (a2 < a1) a2 += 2 * std::numbers::pi_v<float>;
        // A turn from 0° to 90° takes two steps of 45°, so three points.
        const int steps = std::max(1, static_cast<int>(std::ceil((a2 - a1) / kMaxArc)));
        const float step = (a2 - a1) / static_cast<float>(steps);
        // Arc points pushed out so the chords stay outside the true rounded corner.
        const float r = distance / std::cos(step / 2);
        for (int s = 0; s <= steps; ++s) {
            float a = a1 + step * static_cast<float>(s);
            float rr = (s == 0 || s == steps) ? distance : r;
            pts.push_back(v + Vec2{std::cos(a), std::sin(a)} * rr);
        }
    }
    return ConvexPolygon(pts);
}

bool ConvexPolygon::Contains(Vec2 p, float tolerance) const {
    if (empty()) return false;
    // Outside the box is outside every edge too.
    if (p.x < min_.x || p.x > max_.x || p.y < min_.y || p.y > max_.y) return false;
    // A point must lie deeper than the tolerance behind each edge: 0.00005 inside a side still
    // counts as outside with the default 0.0001.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (Dot(p - points_[i], axes_[i].normal) >= -tolerance) return false;
    return true;
}

bool ConvexPolygon::Crosses(Vec2 a, Vec2 b, float tolerance) const {
    if (empty()) return false;
    // A segment clear of the box is clear of the polygon, and some axis below shows it.
    if (std::max(a.x, b.x) < min_.x || std::min(a.x, b.x) > max_.x || std::max(a.y, b.y) < min_.y ||
        std::min(a.y, b.y) > max_.y)
        return false;
    // Separating axes: the polygon's edge normals and the segment's normal.
    auto separated = [&](Vec2 axis, float lo, float hi) {
        float s0 = Dot(a, axis), s1 = Dot(b, axis);
        // An overlap no deeper than the tolerance still counts as separated, so a segment may
        // slide along an edge without crossing.
        return std::max(s0, s1) <= lo + tolerance || std::min(s0, s1) >= hi - tolerance;
    };
    for (const Axis& axis : axes_)
        if (separated(axis.normal, axis.lo, axis.hi)) return false;
    // A segment this short has no dependable direction, so the polygon's own axes decide alone.
    if ((b - a).Length() > 1e-6f) {
        const Vec2 axis = OutwardNormal(a, b);
        float lo = Dot(points_[0], axis), hi = lo;
        for (Vec2 p : points_) {
            lo = std::min(lo, Dot(p, axis));
            hi = std::max(hi, Dot(p, axis));
        }
        if (separated(axis, lo, hi)) return false;
    }
    return true;
}

float ConvexPolygon::DistanceTo(Vec2 p) const {
    // An empty polygon gives 0, the same answer as a point inside.
    if (empty()) return 0;
    if (Contains(p, 0)) return 0;
    float best = SegmentDistance(p, points_.back(), points_.front());
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        best = std::min(best, SegmentDistance(p, points_[i], points_[i + 1]));
    return best;
}

}  // namespace tools
