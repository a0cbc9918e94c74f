#include "tools/solver/ConvexPolygon.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

const Vec2 kSquare[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, 0}};  // any order, an inner point

TEST(ConvexPolygonTest, SegmentsCrossOnlyThroughTheInside) {
    const tools::ConvexPolygon square(kSquare);
    ASSERT_EQ(square.points().size(), 4u);
    struct Case {
        Vec2 a, b;
        bool crosses;
    } cases[] = {
        {{-3, 0}, {3, 0}, true},    // straight through
        {{-3, 1}, {3, 1}, false},   // along the top edge
        {{1, 1}, {3, 3}, false},    // leaves from a corner
        {{-1, -1}, {1, 1}, true},   // the diagonal between two corners
        {{-3, 3}, {3, 3}, false},   // passes above
        {{0, 0}, {0.5f, 0}, true},  // wholly inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.Crosses(c.a, c.b), c.crosses) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

TEST(ConvexPolygonTest, InflatedOutlineKeepsItsDistanceEverywhere) {
    const tools::ConvexPolygon grown = tools::ConvexPolygon(kSquare).Inflated(0.5f);
    const tools::ConvexPolygon square(kSquare);
    for (Vec2 p : grown.points()) EXPECT_GE(square.DistanceTo(p), 0.5f - 1e-4f);
    EXPECT_TRUE(grown.Contains({1.3f, 1.3f}));   // within 0.5 of the corner
    EXPECT_FALSE(grown.Contains({1.4f, 1.4f}));  // farther than 0.5 from it
    EXPECT_TRUE(grown.Contains({0, 1.45f}));
}

}  // namespace
