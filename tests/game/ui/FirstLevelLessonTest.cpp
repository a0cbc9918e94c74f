/*
 * Checks when the first-level lesson appears, what its hint and hand show, and what ends it for
 * good. Touches are scripted for coming frames on the headless world and then played by stepping
 * it, so input reaches the joystick, the player and the lesson in the game's own order. The
 * outcome is read back from the panel, the hint's key and the stored LessonDone value. The
 * parameterized cases store a value before the game starts, and the last test swaps the level
 * order.
 */
#include "game/ui/FirstLevelLesson.h"

#include <gtest/gtest.h>

#include "engine/input/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "game/rope/Collectible.h"
#include "game/GameSceneFixture.h"
#include "game/ui/LessonHand.h"
#include "game/player/PlayerMovementController.h"
#include "game/localization/LocalizedText.h"

namespace {

using engine::Vec2;

class FirstLevelLessonTest : public testsupport::GameSceneFixture {
protected:
    game::FirstLevelLesson& lesson() { return *world().FindObjectOfType<game::FirstLevelLesson>(true); }
    bool Shown() { return lesson().panel->activeInHierarchy(); }
    std::string HintKey() { return lesson().hint->key; }
    engine::Joystick& stick() { return *world().FindObjectOfType<engine::Joystick>(); }
    // Touches are scripted for a frame that has not run yet: the current count plus one is the
    // first frame the next Step plays.
    int NextFrame() { return static_cast<int>(world().clock.frameCount()) + 1; }

    /// A finger on the joystick that keeps moving towards `direction` for `frames` frames.
    void Steer(Vec2 direction, int frames) {
        const Vec2 center = stick().ScreenCenter();
        const int frame = NextFrame();
        headless.script().TouchDown(frame, 0, center);
        // The added x offset alternates between 1 and 0, so two frames in a row never carry the
        // same position and the finger counts as moving even when the direction stays fixed.
        for (int i = 1; i <= frames; ++i)
            headless.script().TouchMove(frame + i, 0,
                                        center + direction * stick().ScreenRadius() + Vec2{static_cast<float>(i % 2), 0});
        // One step more than the moves, because the touch-down takes a frame of its own: with 6
        // moves, 7 frames are played.
        headless.Step(frames + 1);
    }
    void Lift() {
        headless.script().TouchUp(NextFrame(), 0, stick().ScreenCenter());
        headless.Step(2);
    }
};

TEST_F(FirstLevelLessonTest, NewPlayerIsShownTheDragThenTheLiftAndNeverAgainOnceAnItemIsPickedUp) {
    StartGame();
    headless.Advance(3);
    ASSERT_TRUE(Shown()) << "no lesson on a new player's first level";
    EXPECT_EQ(HintKey(), "LessonDrag");
    EXPECT_EQ(lesson().hand->gesture, game::LessonHand::Gesture::Drag);
    EXPECT_EQ(lesson().hand->joystick.Get(), &stick());

    Steer({0, 1}, 6);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(HintKey(), "LessonLift");
    EXPECT_EQ(lesson().hand->gesture, game::LessonHand::Gesture::Lift);
    auto* item = lesson().hand->item.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetComponent<game::Collectible>(), nullptr);

    Lift();  // away from the item: nothing picked up, the hint stays
    EXPECT_TRUE(Shown());
    // Stored gives -1 here because nothing has been written under the key yet.
    EXPECT_EQ(Stored("LessonDone"), -1);

    // Put the body on the item, then lift the finger there.
    auto* body = world().FindObjectOfType<game::PlayerMovementController>();
    ASSERT_NE(body, nullptr);
    // Placing the body directly makes the pick-up independent of walking speed and level layout.
    body->transform().SetPosition(item->transform().position());
    headless.Step(3);
    // A single frame at half deflection puts a finger down while hardly moving the body off the
    // item, so the following Lift happens on it.
    Steer({0, 0.5f}, 1);
    ASSERT_TRUE(body->isCollectible) << "the body is not on the item";
    Lift();
    EXPECT_EQ(lesson().step(), game::FirstLevelLesson::Step::Done);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Stored("LessonDone"), 1);
}

struct StoredBefore {
    const char* name;
    const char* key;
    int value;
};
void PrintTo(const StoredBefore& stored, std::ostream* out) { *out << stored.name; }

class FirstLevelLessonStoredTest : public FirstLevelLessonTest, public ::testing::WithParamInterface<StoredBefore> {};

TEST_P(FirstLevelLessonStoredTest, NotShownOnceDoneNorToAPlayerPastTheFirstLevel) {
    // The value has to be in the preferences before StartGame, since the lesson makes its choice
    // when the scene starts. Both cases end with LessonDone at 1, so a returning player is marked
    // as done too.
    headless.prefs().SetInt(GetParam().key, GetParam().value);
    StartGame();
    headless.Advance(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Stored("LessonDone"), 1);
}

INSTANTIATE_TEST_SUITE_P(Players, FirstLevelLessonStoredTest,
                         ::testing::Values(StoredBefore{"LessonDone", "LessonDone", 1},
                                           StoredBefore{"Returning", "CurrentLevelID", 4}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FirstLevelLessonTest, TheHandGrabsOnContactSoItsLessonEndsAtTheFirstMove) {
    boot.SetOrder({"Hand1", "Level1"});
    StartGame();
    headless.Advance(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(HintKey(), "LessonDrag");
    Steer({1, 0}, 6);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Stored("LessonDone"), 1);
}

}  // namespace
