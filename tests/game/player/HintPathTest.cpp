/*
 * Checks the dotted hint that leads along a route to the next item: where its dots lie, how they
 * move and fade, and when it appears. A planner with a preset route is installed in Level, so
 * ShowHint depends on no real path search. The hints on the board are then found among the level's
 * children.
 */
#include "game/player/HintPath.h"

#include <gtest/gtest.h>

#include "game/GameSceneFixture.h"
#include "game/player/IHintPlanner.h"

namespace {

using engine::Vec2;

class FixedHintPlanner final : public game::IHintPlanner {
public:
    // Empty by default, which stands for no reachable item.
    game::HintRoute route;
    int asked = 0;
    game::HintRoute RouteToNextItem(const engine::GameObject&) override {
        ++asked;
        return route;
    }
};

class HintPathTest : public testsupport::GameSceneFixture {
protected:
    // Level keeps a pointer to the planner member, so the destructor clears it while the member
    // still exists.
    HintPathTest() { game::Level::UseHintPlanner(&planner); }
    ~HintPathTest() override { game::Level::UseHintPlanner(nullptr); }

    std::vector<game::HintPath*> Shown() { return gm().level->GetComponentsInChildren<game::HintPath>(); }

    FixedHintPlanner planner;
};

TEST_F(HintPathTest, DotsFollowTheRouteRoundItsCornersAndCreepTowardsTheItem) {
    StartGame();
    planner.route = {{{0, 0}, {3, 0}, {3, 3}}, 0.5f};
    level()->ShowHint();
    ASSERT_EQ(Shown().size(), 1u);
    game::HintPath& path = *Shown().front();
    // Half a body radius: a dot every 0.6 world units along the 6-unit route.
    std::vector<Vec2> dots = path.Dots();
    // Ten gaps of 0.6 cover the 6 units, which makes 11 dots. Dot 5 is 3.0 along, at the corner,
    // and dot 6 is 0.6 up the second leg.
    ASSERT_EQ(dots.size(), 11u);
    EXPECT_EQ(dots.front(), (Vec2{0, 0}));
    EXPECT_NEAR(dots[5].x, 3, 1e-4f);  // the corner itself
    EXPECT_NEAR(dots[5].y, 0, 1e-4f);
    EXPECT_NEAR(dots[6].y, 0.6f, 1e-4f);

    headless.Advance(0.25);  // 2.4 radii a second: 0.3 units on
    dots = path.Dots();
    EXPECT_NEAR(dots.front().x, 0.3f, 0.02f);
    for (Vec2 dot : dots) EXPECT_TRUE(std::abs(dot.y) < 1e-4f || std::abs(dot.x - 3) < 1e-4f) << dot.x << "," << dot.y;
}

TEST_F(HintPathTest, FadesAtTheEndAndLeavesTheBoard) {
    StartGame();
    planner.route = {{{0, 0}, {0, 4}}, 0.4f};
    level()->ShowHint();
    game::HintPath& path = *Shown().front();
    EXPECT_FLOAT_EQ(path.Opacity(), 1);
    // Stops halfway through the fade, hence an opacity of 0.5. A further full fade time ends half
    // a fade after the hint is over.
    headless.Advance(path.showSeconds - path.fadeSeconds / 2);
    EXPECT_NEAR(path.Opacity(), 0.5f, 0.05f);
    headless.Advance(path.fadeSeconds);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(HintPathTest, OneHintAtATimeAndNoneWithoutARoute) {
    StartGame();
    level()->ShowHint();  // no item reachable
    EXPECT_EQ(planner.asked, 1);
    EXPECT_TRUE(Shown().empty());

    planner.route = {{{0, 0}, {2, 0}}, 0.4f};
    level()->ShowHint();
    headless.Advance(1);
    level()->ShowHint();  // starts the one on the board over
    ASSERT_EQ(Shown().size(), 1u);
    // Now showSeconds + 0.5 after the first hint began, so one that had not been started over
    // would be gone.
    headless.Advance(Shown().front()->showSeconds - 0.5);
    EXPECT_EQ(Shown().size(), 1u);

    game::Level::UseHintPlanner(nullptr);
    level()->ShowHint();  // the line only
    // The three earlier calls reached the planner, including the one that found no route; the last
    // had none to ask.
    EXPECT_EQ(planner.asked, 3);
}

TEST_F(HintPathTest, TheHudButtonAsksForAHint) {
    StartGame();
    planner.route = {{{0, 0}, {2, 0}}, 0.4f};
    ASSERT_TRUE(gm().uiManager->hintButton);
    gm().uiManager->hintButton->onClick.Invoke();
    EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
