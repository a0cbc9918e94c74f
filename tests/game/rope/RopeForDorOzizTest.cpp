/*
 * Runs the hand's rope through whole fetches: steer to an item, let go, travel home, and wait for
 * the item to be handed over. Small levels are assembled from JSON text, and the rope's lists name
 * the items and placeholders in them. An arrival is followed by a 0.2 s wait, after which the item
 * is hidden and, if listed, struck from the list; one second after the list runs empty the level
 * completes. The tests follow that sequence on the simulated clock and with a counter on the
 * level's completion event.
 */
#include "game/rope/RopeForDorOziz.h"

#include <gtest/gtest.h>

#include "game/CreatureScene.h"
#include "game/HandScene.h"

namespace {

using engine::Color;
using engine::Vec3;
using testsupport::ExpectColor;

std::string Item(const char* name, float x, float y) {
    // The text is a bare object without a comma, so callers join several into a JSON array
    // themselves.
    return std::string(R"({"name": ")") + name + R"(", "tag": "Collectible", "layer": "Collectible", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}]})";
}

std::string Placeholder(const char* name) {
    // Starts inactive, so a placeholder found active later was switched on during the test.
    return std::string(R"({"name": ")") + name + R"(", "active": false})";
}

class RopeForDorOzizTest : public testsupport::HandScene {
protected:
    int completions = 0;
    RopeForDorOzizTest() {
        // The event is static and outlives the test, and the callback captures this, so the
        // destructor has to remove it under the same key.
        game::Level::complateLevelEvent.Add(engine::DelegateKey::Named(this), [this] { ++completions; });
    }
    ~RopeForDorOzizTest() override { game::Level::complateLevelEvent.Remove(engine::DelegateKey::Named(this)); }

    /// Steers along `direction` until the hand grabs something, lets go of the stick and
    /// waits for the hand to get home. Returns the frame count of the arrival.
    std::uint64_t Fetch(engine::Vec2 direction) {
        FingerDown();
        // The drive goes on while the third argument returns true; 120 frames, two seconds, are
        // the cap.
        Drive(direction, 120, [this] { return !controller().collected; });
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE(controller().collected) << "nothing grabbed towards " << direction.x << "," << direction.y;
        FingerUp();
        EXPECT_TRUE(WaitUntilHome());
        return world().clock.frameCount();
    }
};

TEST_F(RopeForDorOzizTest, AnchoredAtTheOriginWithoutColourWarningsLimitOrSnapBack) {
    // A mouth anchor and an offset are set, as a classic rope would have them: they are ignored.
    BuildLevel({.rope = R"({"minCollisionDistance": 9, "initialMinCollisionDistance": 0.7,
                            "mouthFollower": "Controls", "mouthFollowerOffset": [1, 1, 0]})",
                .handAt = {2, 3, 0}});
    game::RopeForDorOziz& r = rope();
    EXPECT_FLOAT_EQ(r.minCollisionDistance, 0.7f);
    FingerDown();
    Drive({1, 1}, 20);
    EXPECT_EQ(r.ropePositions.front(), (Vec3{}));
    EXPECT_EQ(line().GetPosition(0), (Vec3{}));
    EXPECT_EQ(line().GetPosition(line().positionCount() - 1), hand().transform().position());
    FingerUp();

    r.SetEnabled(false);  // the counts are set by hand here, not by wrapping
    const Color untouched{0.1f, 0.2f, 0.3f, 1};
    // 131, 141 and 146 are counts at which the classic rope changes colour, 151 is one past its
    // limit, and 400 is far beyond. The 1.2 s wait is long enough for a snap-back like the classic
    // rope's to show, in the colour or in a count reduced to 2.
    for (int points : {131, 141, 146, 151, 400}) {
        for (bool touching : {false, true}) {
            controller().isCollectible = touching;
            r.SetColor(untouched);
            r.ropePositions.assign(static_cast<std::size_t>(points), Vec3{1, 1, 0});
            r.UpdateRopePositions();
            headless.Advance(1.2);
            const std::string what = std::to_string(points) + (touching ? " points, touching" : " points");
            EXPECT_EQ(line().positionCount(), points) << what;
            EXPECT_EQ(r.ropePositions.size(), static_cast<std::size_t>(points)) << what;
            ExpectColor(r.color(), untouched, what);
        }
    }
}

TEST_F(RopeForDorOzizTest, CompletesOnceOneSecondAfterTheDeliveryThatEmptiesTheList) {
    // Close to home, so the second delivery comes while the first one's second still runs.
    BuildLevel({.children = "[" + Item("A", 0, 1.3f) + "," + Item("B", 1.3f, 0) + "]",
                .rope = R"({"collectedItems": ["A", "B"], "initialMinCollisionDistance": 0.7,
                            "collectedMinCollisionDistance": 7})"});
    engine::GameObject& a = Child("A");
    FingerDown();
    Drive({0, 1}, 60, [this] { return !controller().collected; });
    ASSERT_EQ(a.transform().parent(), &hand().transform());
    EXPECT_EQ(a.transform().localPosition, (Vec3{1.5f, 0.3f, 0}));
    EXPECT_EQ(a.transform().localScale, (Vec3{0.75f, 0.75f, 0.75f}));
    EXPECT_FALSE(hand().GetComponent<engine::Collider>()->enabled());
    // While an item is carried the collected distance applies; the initial one returns once the
    // item has been handed over.
    EXPECT_FLOAT_EQ(rope().minCollisionDistance, 7);
    FingerUp();
    ASSERT_TRUE(WaitUntilHome());

    // Home: the arm stays drawn, the hand can be hurt again, the item waits 0.2 s.
    EXPECT_TRUE(line().enabled());
    EXPECT_TRUE(hand().GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(a.transform().parent(), &root->transform());
    EXPECT_TRUE(a.activeSelf());
    headless.Advance(0.25);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(controller().collected);
    EXPECT_FALSE(controller().isCollectible);
    EXPECT_FALSE(rope().playerAnim);
    EXPECT_FLOAT_EQ(rope().minCollisionDistance, 0.7f);
    ASSERT_EQ(rope().collectedItems.size(), 1u);
    EXPECT_EQ(rope().collectedItems[0].Get(), &Child("B"));

    const auto firstDelivery = world().clock.frameCount();
    const auto arrived = Fetch({1, 0});
    // Arriving within 0.7 s means B is handed over by 0.9 s, but A's second ends only about 0.95 s
    // after the frame noted above. The list is thus already empty at that moment, and completion
    // must still wait for B's own second.
    ASSERT_LT(static_cast<double>(arrived - firstDelivery) * testsupport::HeadlessWorld::kStep, 0.7)
        << "the second arrival must come within the first delivery's second";
    // The hand-over at 0.2 s plus one second makes 1.2 s: 1.15 s is just short of it and 1.25 s
    // just past.
    headless.Advance(1.15);
    EXPECT_EQ(completions, 0);
    headless.Advance(0.1);
    EXPECT_EQ(completions, 1) << "0.2 s delivery plus 1 s";
    headless.Advance(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(RopeForDorOzizTest, StickmanPlaceholdersStayAlignedWhenItemsArriveOutOfOrder) {
    BuildLevel({.children = "[" + Item("A", 0, 1.5f) + "," + Item("B", 1.5f, 0) + "," + Item("C", -1.5f, 0) + "," +
                            Placeholder("PA") + "," + Placeholder("PB") + "," + Placeholder("PC") + "]",
                .rope = R"({"collectedItems": ["A", "B", "C"], "stickmanItemPlace": ["PA", "PB", "PC"]})",
                .rig = "Prefabs/HandDoctor"});
    ASSERT_EQ(rope().gameType, game::EGameType::VedureriRadado);
    auto shown = [this] {
        std::string s;
        // A hidden placeholder becomes two dashes, so a position in the string stays tied to its
        // name.
        for (const char* p : {"PA", "PB", "PC"}) s += Child(p).activeSelf() ? p : "--";
        return s;
    };

    FingerDown();
    Drive({1, 0}, 60, [this] { return !controller().collected; });
    ASSERT_EQ(hand().transform().childCount(), 1u);
    EXPECT_EQ(hand().transform().GetChild(0)->gameObject().name, "B");
    EXPECT_EQ(hand().transform().GetChild(0)->localPosition, (Vec3{1, 0.2f, 0}));
    FingerUp();
    ASSERT_TRUE(WaitUntilHome());
    headless.Advance(0.25);
    EXPECT_EQ(shown(), "--PB--");

    // B's delivery removed index 1 from both lists, which moved C and PC from index 2 to 1. Had
    // only the item list shrunk, C would lead to PB again and PC would stay hidden.
    Fetch({-1, 0});  // C, now second in both lists
    headless.Advance(0.25);
    EXPECT_EQ(shown(), "--PBPC");
    ASSERT_EQ(rope().collectedItems.size(), 1u);
    ASSERT_EQ(rope().stickmanItemPlace.size(), 1u);
    EXPECT_EQ(rope().stickmanItemPlace[0].Get(), &Child("PA"));

    Fetch({0, 1});
    headless.Advance(1.3);
    EXPECT_EQ(shown(), "PAPBPC");
    EXPECT_EQ(completions, 1);
}

TEST_F(RopeForDorOzizTest, AnItemTheTemplateDoesNotListIsDeliveredWithoutCompletingOrShowingAPlaceholder) {
    BuildLevel({.children = "[" + Item("A", 0, 1.5f) + "," + Item("Stray", 1.5f, 0) + "," + Placeholder("PA") + "]",
                .rope = R"({"collectedItems": ["A"], "stickmanItemPlace": ["PA"]})",
                .rig = "Prefabs/HandDoctor"});
    Fetch({1, 0});
    // 1.5 s is past the 1.2 s at which a completion would have come.
    headless.Advance(1.5);
    EXPECT_FALSE(Child("Stray").activeSelf());
    EXPECT_FALSE(Child("PA").activeSelf());
    EXPECT_EQ(rope().collectedItems.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(controller().collected) << "the hand is free for the listed item";
    Fetch({0, 1});
    headless.Advance(1.3);
    EXPECT_TRUE(Child("PA").activeSelf());
    EXPECT_EQ(completions, 1);
}

}  // namespace
