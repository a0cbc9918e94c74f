/*
 * Boots the game scene headless with a single level, lets it run a few frames, then asks
 * HintPlanner for a route on the live level object. The expected values come from a SceneView
 * captured from that same object, so no coordinates are written into the tests. One test checks
 * the route's two ends and its inner legs, the other the empty route.
 */
#include "tools/solver/HintPlanner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/level/GameManager.h"
#include "support/HeadlessWorld.h"
#include "tools/levels/TemplateBoot.h"
#include "tools/solver/ItemRoutes.h"

namespace {

class HintPlannerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::RegisterGameComponents(); }

    const engine::GameObject& Play(const std::string& id) {
        headless.world().CreateGameObject("Boot").AddComponent<tools::TemplateBoot>(id);
        auto text = headless.resources().LoadText("Scenes/Game");
        // Not ASSERT_TRUE: its bare return does not compile in a method that returns a reference.
        EXPECT_TRUE(text);
        headless.world().Instantiate(nlohmann::json::parse(*text));
        headless.Step(3);
        return *game::GameManager::Instance().level.Get();
    }

    testsupport::HeadlessWorld headless;
};

TEST_F(HintPlannerTest, RoutesFromTheBodyAroundTheObstaclesToAnItem) {
    const engine::GameObject& level = Play("Level3");  // two items behind one box
    const game::HintRoute route = tools::HintPlanner().RouteToNextItem(level);
    const tools::SceneView view = tools::SceneView::Capture(level);
    ASSERT_GE(route.points.size(), 3u);  // not straight through the box
    EXPECT_EQ(route.points.front(), view.body);
    EXPECT_FLOAT_EQ(route.bodyRadius, view.bodyRadius);
    const bool endsOnAnItem = std::any_of(view.items.begin(), view.items.end(),
                                          [&](const tools::SceneView::Item& item) { return item.position == route.points.back(); });
    EXPECT_TRUE(endsOnAnItem);
    const tools::PathPlanner planner = tools::ItemRoutes::PlannerFor(level, view, true);
    // Covers the legs between inner corners: with five points, i takes 2 and 3, so the legs
    // leaving the body and reaching the item are not tested.
    for (std::size_t i = 2; i + 1 < route.points.size(); ++i)
        EXPECT_TRUE(planner.IsVisible(route.points[i - 1], route.points[i])) << "leg " << i;
}

TEST_F(HintPlannerTest, NoRouteWhenNoItemIsLeft) {
    const engine::GameObject& level = Play("Level3");
    for (const tools::SceneView::Item& item : tools::SceneView::Capture(level).items) item.object->SetActive(false);
    EXPECT_TRUE(tools::HintPlanner().RouteToNextItem(level).points.empty());
}

}  // namespace
