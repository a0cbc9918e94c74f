/*
 * Checks the point lists that ShapeGeometry builds and transforms, using plain vectors and no
 * world or renderer. Outlines of several kinds are tested through properties that hold whatever
 * the number of points, namely winding and bounds. Growing is measured as distance from the
 * origin, and clipping is compared with exact corner lists.
 */
#include "engine/render/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::ShapeGeometry;
using engine::ShapeKind;
using engine::Vec2;

// Shoelace sum over the closed polygon; the modulo joins the last point to the first.
// Counter-clockwise order with y up gives a positive result: (0,0), (1,0), (1,1), (0,1) sums to 0
// + 1 + 1 + 0 = 2.
float TwiceArea(const std::vector<Vec2>& points) {
    float a = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 p = points[i], q = points[(i + 1) % points.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

TEST(ShapeGeometryTest, OutlinesAreCounterClockwiseAndStayInsideTheirSize) {
    // TwiceArea of this list is -8, so the polygon case passes only if Outline reverses the order.
    const std::vector<Vec2> clockwise{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    struct Case {
        const char* what;
        ShapeKind kind;
        Vec2 size;
        float corner;
    } cases[] = {
        {"circle", ShapeKind::Circle, {2, 2}, 0},
        {"ellipse", ShapeKind::Circle, {4, 1}, 0},
        {"box", ShapeKind::Box, {3, 1}, 0},
        {"rounded box", ShapeKind::RoundedBox, {3, 1}, 0.3f},
        {"corner larger than the box", ShapeKind::RoundedBox, {1, 1}, 5},
        {"capsule", ShapeKind::Capsule, {1, 3}, 0},
        {"clockwise polygon", ShapeKind::Polygon, {2, 2}, 0},
    };
    for (const Case& c : cases) {
        auto outline = ShapeGeometry::Outline(c.kind, c.size, c.corner, clockwise);
        ASSERT_GE(outline.size(), 4u) << c.what;
        EXPECT_GT(TwiceArea(outline), 0) << c.what;
        for (Vec2 p : outline) {
            EXPECT_LE(std::abs(p.x), c.size.x / 2 + 1e-4f) << c.what;
            EXPECT_LE(std::abs(p.y), c.size.y / 2 + 1e-4f) << c.what;
        }
    }
}

TEST(ShapeGeometryTest, GrowMovesEveryPointOutByTheAmountEvenWhereArcsMeet) {
    // A circle drawn as a rounded box: its four arcs share end points.
    auto outline = ShapeGeometry::Outline(ShapeKind::RoundedBox, {2, 2}, 1, {});
    // Points shared by two arcs can form an edge of zero length, which has no direction to push
    // along. The size check also demands that such points are kept, not merged.
    auto grown = ShapeGeometry::Grow(outline, 0.1f);
    ASSERT_EQ(grown.size(), outline.size());
    for (Vec2 p : grown) EXPECT_NEAR(p.Length(), 1.1f, 0.01f);
}

TEST(ShapeGeometryTest, ClipRightKeepsTheLeftPart) {
    const std::vector<Vec2> box{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    // The two corners at x = 4 give way to crossings at x = 1, in the same winding order.
    EXPECT_EQ(ShapeGeometry::ClipRight(box, 1), (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 2}, {0, 2}}));
    EXPECT_EQ(ShapeGeometry::ClipRight(box, 5), box);
    EXPECT_TRUE(ShapeGeometry::ClipRight(box, -1).empty());
}

}  // namespace
