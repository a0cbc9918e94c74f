/*
 * Plays scripted touches through a headless world and checks the direction a Joystick reports.
 * Each of Down, Move and Up scripts one touch event for the coming frame and then steps the world
 * once, so a test reads the result right after the call. The fixture's screen and stick sizes give
 * round pixel numbers, which lets expected directions be worked out by hand.
 */
#include "engine/input/Joystick.h"

#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace {

class JoystickTest : public ::testing::Test {
protected:
    // The anchor is a fraction of the screen size: 0.5 * 1000 and 0.25 * 2000 both give 500. The
    // radius is a fraction of the width, 0.1 * 1000.
    JoystickTest() {
        world().input.screenSize = {1000, 2000};
        stick.anchor = {0.5f, 0.25f};  // centre (500, 500)
        stick.radius = 0.1f;           // 100 px
    }
    engine::World& world() { return headless.world(); }
    /// Scripts a touch step for the next frame and runs it.
    template <class F>
    void Next(F step) {
        // The step must carry the number of the frame that Step is about to run, which is one past
        // the current count.
        step(headless.script(), static_cast<int>(world().clock.frameCount() + 1));
        headless.Step();
    }
    void Down(engine::Vec2 p, int finger = 0) { Next([&](auto& s, int f) { s.TouchDown(f, finger, p); }); }
    void Move(engine::Vec2 p, int finger = 0) { Next([&](auto& s, int f) { s.TouchMove(f, finger, p); }); }
    void Up(engine::Vec2 p, int finger = 0) { Next([&](auto& s, int f) { s.TouchUp(f, finger, p); }); }

    // Has to be declared before stick, whose initializer already calls world(); members are
    // initialized in declaration order.
    testsupport::HeadlessWorld headless;
    engine::Joystick& stick = world().CreateGameObject("Joystick").AddComponent<engine::Joystick>();
};

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, DirectionIsTheOffsetOverTheRadiusClampedToUnitLength) {
    EXPECT_EQ(stick.ScreenCenter(), (engine::Vec2{500, 500}));
    EXPECT_FLOAT_EQ(stick.ScreenRadius(), 100);
    Down({510, 500});
    ExpectNear(stick.Direction(), {0.1f, 0}, "at the press");
    struct Case {
        engine::Vec2 touch, direction;
    };
    // Touch (560, 580) is (60, 80) from the centre, which over 100 px gives (0.6, 0.8). Touch
    // (200, 100) is 500 px away, so its offset (-300, -400) is cut to unit length, (-0.6, -0.8).
    for (const Case& c : {Case{{550, 500}, {0.5f, 0}}, Case{{500, 420}, {0, -0.8f}}, Case{{800, 500}, {1, 0}},
                          Case{{560, 580}, {0.6f, 0.8f}}, Case{{200, 100}, {-0.6f, -0.8f}}}) {
        Move(c.touch);
        ExpectNear(stick.Direction(), c.direction, "moved");
        EXPECT_LE(stick.Direction().Length(), 1.0001f);
    }
    // The handle stays on the rim although the finger is farther out: 500 - 60 and 500 - 80.
    EXPECT_EQ(stick.HandleScreenPosition(), (engine::Vec2{440, 420}));
    Up({200, 100});
    EXPECT_EQ(stick.Direction(), (engine::Vec2{}));
    EXPECT_FALSE(stick.held());
}

TEST_F(JoystickTest, OnlyAFingerThatGoesDownOnItHoldsIt) {
    Down({900, 1800});  // far from the joystick
    Move({550, 500});
    EXPECT_EQ(stick.Direction(), (engine::Vec2{}));
    Up({550, 500});

    Down({500, 520}, 1);
    Down({900, 1800}, 2);  // a second finger elsewhere does not take over
    Move({900, 1700}, 2);
    ExpectNear(stick.Direction(), {0, 0.2f}, "first finger still holds it");
    Up({900, 1700}, 2);
    EXPECT_TRUE(stick.held());
    Up({500, 520}, 1);
    EXPECT_FALSE(stick.held());
}

TEST_F(JoystickTest, ReadersInTheSameFrameSeeThatFramesTouch) {
    struct Reader : engine::Component {
        engine::Joystick* stick = nullptr;
        engine::Vec2 seen;
        void Update() override { seen = stick->Direction(); }
    };
    // The reader's object comes first, so its Update runs before anything on the joystick's.
    auto& reader = world().CreateGameObject("Reader").AddComponent<Reader>();
    auto& late = world().CreateGameObject("LateJoystick").AddComponent<engine::Joystick>();
    late.anchor = stick.anchor;
    late.radius = stick.radius;
    reader.stick = &late;
    headless.Step();
    Down({500, 500});
    Move({500, 550});
    ExpectNear(reader.seen, {0, 0.5f}, "read in Update");
}

TEST_F(JoystickTest, HeadlessWorldsUseTheReferenceScreen) {
    // With no screen size the expected values correspond to 1080 by 1920: 0.5 * 1080 = 540, 0.25 *
    // 1920 = 480 and 0.1 * 1080 = 108.
    world().input.screenSize = {};
    EXPECT_EQ(stick.ScreenCenter(), (engine::Vec2{540, 480}));
    EXPECT_FLOAT_EQ(stick.ScreenRadius(), 108);
}

}  // namespace
