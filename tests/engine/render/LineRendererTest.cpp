/*
 * Checks that a LineRenderer's point count is changed by SetPositionCount alone, while
 * SetPositions writes into the points that exist.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HeadlessWorld.h"

namespace {

TEST(LineRendererTest, PositionsCopyUpToThePointCountWhichOnlyChangesWhenSet) {
    testsupport::HeadlessWorld headless;
    auto& line = headless.world().CreateGameObject("Line").AddComponent<engine::LineRenderer>();
    line.SetPositionCount(3);
    const std::vector<engine::Vec3> many{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    // Four points meet a count of three, so the fourth is dropped.
    line.SetPositions(many);
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), (engine::Vec3{3, 0, 0}));
    // A shorter list overwrites the front and leaves the later points alone.
    line.SetPositions(std::vector<engine::Vec3>{{9, 9, 0}});
    EXPECT_EQ(line.GetPosition(0), (engine::Vec3{9, 9, 0}));
    EXPECT_EQ(line.GetPosition(1), (engine::Vec3{2, 0, 0}));
    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
    EXPECT_THROW(line.GetPosition(1), std::out_of_range);
    // A negative count is taken as zero.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
