/*
 * Plans routes for a round body among convex obstacles and checks that they are clear, short and
 * within a limit on rope points. Each test lays out its obstacles, builds a planner with a
 * clearance, and asks for a path between two points; no value comes back when there is none.
 * Routes that are found go through a shared check against the grown obstacles.
 */
#include "tools/solver/PathPlanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;
using tools::ConvexPolygon;

ConvexPolygon Box(float x0, float y0, float x1, float y1) {
    Vec2 pts[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return ConvexPolygon(pts);
}

/// Every leg of the route stays out of the obstacles grown by the clearance.
void ExpectClear(const tools::PlannedPath& path, const std::vector<ConvexPolygon>& obstacles, float clearance) {
    for (const ConvexPolygon& o : obstacles) {
        // Grown by 1% less than the clearance, 0.495 for 0.5, so a route that runs right along the
        // full outline doesn't fail through rounding.
        const ConvexPolygon grown = o.Inflated(clearance * 0.99f);
        for (std::size_t i = 1; i < path.points.size(); ++i)
            EXPECT_FALSE(grown.Crosses(path.points[i - 1], path.points[i])) << "leg " << i;
    }
}

TEST(PathPlannerTest, GoesAroundAnObstacleByTheShorterSide) {
    // Start and goal both lie on x = 0. The box reaches 1 to the left of that line and 3 to the
    // right, so the left end is the shorter way.
    const std::vector<ConvexPolygon> obstacles{Box(-1, 4, 3, 5)};  // sticks out farther to the right
    const tools::PathPlanner planner(obstacles, 0.5f);
    auto path = planner.Plan({0, 0}, {0, 9});
    ASSERT_TRUE(path);
    ExpectClear(*path, obstacles, 0.5f);
    EXPECT_GT(path->length, 9.0f);
    EXPECT_LT(path->points[1].x, 0);  // round the left end
    EXPECT_GE(path->ropePoints, 3);   // it wraps the box
}

TEST(PathPlannerTest, PassesAGapOnlyWhenTheBodyFits) {
    struct Case {
        float gap;
        bool passes;
    } cases[] = {{0.8f, false}, {1.6f, true}};
    // A clearance of 0.65 needs an opening of 1.3, which lies between the two gaps. The outer
    // walls close the field, so the opening is the only way across.
    for (const Case& c : cases) {
        // A walled field split by a wall with one opening.
        const std::vector<ConvexPolygon> obstacles{Box(-10, 4, -c.gap / 2, 5), Box(c.gap / 2, 4, 10, 5),
                                                   Box(-11, -5, -10, 15), Box(10, -5, 11, 15),
                                                   Box(-11, -6, 11, -5), Box(-11, 15, 11, 16)};
        const tools::PathPlanner planner(obstacles, 0.65f);
        auto path = planner.Plan({3, 0}, {-3, 9});
        EXPECT_EQ(path.has_value(), c.passes) << "gap " << c.gap;
        if (path) ExpectClear(*path, obstacles, 0.65f);
    }
}

TEST(PathPlannerTest, ARopeBudgetTradesLengthForFewerTurns) {
    // A short slalom through staggered posts, or a longer way round them all.
    std::vector<ConvexPolygon> obstacles;
    for (int row = 0; row < 4; ++row)
        for (int col = -1; col <= 1; ++col) {
            // Odd rows shift by half the spacing of 2.4, putting their posts behind the gaps of
            // the row before. Grown by the clearance, each post has radius 1, which leaves 0.4
            // free between neighbours.
            float x = static_cast<float>(col) * 2.4f + (row % 2 ? 1.2f : 0), y = 2 + static_cast<float>(row) * 2.4f;
            obstacles.push_back(ConvexPolygon::AroundCircle({x, y}, 0.5f));
        }
    const tools::PathPlanner planner(obstacles, 0.5f);
    auto free = planner.Plan({0, -1}, {0.3f, 12});
    ASSERT_TRUE(free);
    // The third argument caps the rope points, here at two fewer than the unlimited route takes.
    auto held = planner.Plan({0, -1}, {0.3f, 12}, free->ropePoints - 2);
    ASSERT_TRUE(held);
    EXPECT_LT(held->ropePoints, free->ropePoints);
    // The unlimited route is the shortest, so a cap can only keep the length or add to it.
    EXPECT_GE(held->length, free->length);
    ExpectClear(*held, obstacles, 0.5f);
}

TEST(PathPlannerTest, AnEnclosedGoalHasNoRoute) {
    // Four walls close a ring around (0, 6). The second goal, at (0, 11), lies beyond the ring and
    // shows that the walls block only what they enclose.
    const std::vector<ConvexPolygon> obstacles{Box(-3, 3, 3, 3.5f), Box(-3, 8.5f, 3, 9), Box(-3.5f, 3, -3, 9),
                                               Box(3, 3, 3.5f, 9)};
    const tools::PathPlanner planner(obstacles, 0.5f);
    EXPECT_FALSE(planner.Plan({0, 0}, {0, 6}));
    EXPECT_TRUE(planner.Plan({0, 0}, {0, 11}));
}

}  // namespace
