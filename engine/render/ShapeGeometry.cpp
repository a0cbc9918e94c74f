/*
 * Builds shape outlines as point lists and derives clipped or enlarged ones from them. Outline
 * picks the builder for a kind: box, rounded box and capsule share one routine and differ only in
 * the radius passed. Lists are closed implicitly, with the last point joining the first, and run
 * counter-clockwise, which Grow needs to tell outside from inside.
 */
#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Matches the exact name; on an unknown one it returns false and leaves `kind` as it was.
bool ParseEnum(std::string_view name, ShapeKind& kind) {
    constexpr std::pair<std::string_view, ShapeKind> kNames[] = {{"Circle", ShapeKind::Circle},
                                                                 {"Box", ShapeKind::Box},
                                                                 {"RoundedBox", ShapeKind::RoundedBox},
                                                                 {"Capsule", ShapeKind::Capsule},
                                                                 {"Polygon", ShapeKind::Polygon}};
    for (auto [text, value] : kNames)
        if (text == name) {
            kind = value;
            return true;
        }
    return false;
}

// One segment for every two pixels, kept within 8 to 96: 64 pixels give 32, and from 192 upwards
// the count stays at 96.
int ShapeGeometry::Segments(float pixels) { return std::clamp(static_cast<int>(std::ceil(pixels * 0.5f)), 8, 96); }

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A quarter circle (or more) of radius r around c from angle a0 to a1, appended.
void Arc(std::vector<Vec2>& out, Vec2 c, Vec2 r, float a0, float a1, int segments) {
    // Both ends are included, so the arc adds segments + 1 points.
    for (int i = 0; i <= segments; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
}

std::vector<Vec2> RoundedBox(Vec2 size, float radius, float pixelsAcross) {
    Vec2 h = size * 0.5f;
    // A radius beyond half the shorter side would make the corner centres cross over.
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (radius <= 0) return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    float across = std::max(size.x, size.y);
    // Each corner gets a quarter of the count for its on-screen radius: a radius of 100 pixels
    // gives 50 / 4 = 12 steps.
    int segments = std::max(2, ShapeGeometry::Segments(pixelsAcross * radius / across) / 4);
    std::vector<Vec2> out;
    Vec2 r{radius, radius};
    Arc(out, {h.x - radius, -h.y + radius}, r, -kPi / 2, 0, segments);
    Arc(out, {h.x - radius, h.y - radius}, r, 0, kPi / 2, segments);
    Arc(out, {-h.x + radius, h.y - radius}, r, kPi / 2, kPi, segments);
    Arc(out, {-h.x + radius, -h.y + radius}, r, kPi, 3 * kPi / 2, segments);
    return out;
}

}  // namespace

std::vector<Vec2> ShapeGeometry::Outline(ShapeKind kind, Vec2 size, float cornerRadius, std::span<const Vec2> points,
                                         float pixelsAcross) {
    switch (kind) {
        case ShapeKind::Circle: {
            std::vector<Vec2> out;
            int segments = Segments(pixelsAcross * kPi / 2);
            // The arc stops one step short of the full turn, so the first point is not repeated:
            // at 64 pixels there are 51 segments, drawn as 50 steps with 51 points.
            Arc(out, {0, 0}, size * 0.5f, 0, 2 * kPi * (1 - 1.0f / static_cast<float>(segments)), segments - 1);
            return out;
        }
        case ShapeKind::Box: return RoundedBox(size, 0, pixelsAcross);
        case ShapeKind::RoundedBox: return RoundedBox(size, cornerRadius, pixelsAcross);
        case ShapeKind::Capsule: return RoundedBox(size, std::min(size.x, size.y) * 0.5f, pixelsAcross);
        case ShapeKind::Polygon: {
            std::vector<Vec2> out(points.begin(), points.end());
            // The sign of the summed cross products gives the winding: (0,0), (0,1), (1,0) sums to
            // -1, which is clockwise, so it is reversed.
            float twiceArea = 0;
            for (std::size_t i = 0; i < out.size(); ++i) {
                Vec2 a = out[i], b = out[(i + 1) % out.size()];
                twiceArea += a.x * b.y - b.x * a.y;
            }
            if (twiceArea < 0) std::ranges::reverse(out);  // templates may list them clockwise
            return out;
        }
    }
    return {};
}

// Walks the edges, keeping each point at or left of the line and adding one where an edge crosses
// it. Fewer than three points enclose no area and give an empty result.
std::vector<Vec2> ShapeGeometry::ClipRight(std::span<const Vec2> outline, float xMax) {
    std::vector<Vec2> out;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        bool aIn = a.x <= xMax, bIn = b.x <= xMax;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // The ends lie on different sides, so b.x - a.x cannot be zero. From (0,0) to (1,2)
            // with xMax 0.5, t is 0.5 and the new point is (0.5, 1).
            float t = (xMax - a.x) / (b.x - a.x);
            out.push_back({xMax, a.y + (b.y - a.y) * t});
        }
    }
    return out.size() >= 3 ? out : std::vector<Vec2>{};
}

// Gives one point for each input point, in the same order; coincident points move together.
std::vector<Vec2> ShapeGeometry::Grow(std::span<const Vec2> outline, float amount) {
    const std::size_t n = outline.size();
    std::vector<Vec2> out;
    out.reserve(n);
    // Neighbours that coincide with a point (where two arcs meet) are skipped, so every
    // corner has two real edges.
    auto distinct = [&](std::size_t i, std::size_t step) {
        for (std::size_t k = 1; k < n; ++k) {
            const Vec2 q = outline[(i + k * step) % n];
            if ((q - outline[i]).Length() > 1e-5f) return q;
        }
        return outline[i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        // A step of n - 1 modulo n walks backwards through the outline.
        Vec2 prev = distinct(i, n - 1), p = outline[i], next = distinct(i, 1);
        // Outward normals of the two edges meeting at p (counter-clockwise winding).
        Vec2 e0 = (p - prev).Normalized(), e1 = (next - p).Normalized();
        Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
        Vec2 bisector = (n0 + n1).Normalized();
        float cosHalf = bisector.x * n0.x + bisector.y * n0.y;
        // Dividing by the cosine moves both edges out by exactly `amount`: a right angle has
        // 0.707, so its corner moves 1.41 times as far. The cap of 4 meets this at 0.25.
        float reach = cosHalf > 0.25f ? amount / cosHalf : amount * 4;  // sharp corners are capped
        out.push_back(p + bisector * reach);
    }
    return out;
}

}  // namespace engine
