/*
 * Runs tweens in a headless world and compares the animated values with ones computed by hand, at
 * 60 frames per second. The tests also cover how a tween ends: by completing, by being killed or
 * by losing its target. Tweens::Of returns the tweens of a world, and stepping that world moves
 * them along. Several tests set a linear ease so that progress is simply elapsed time divided by
 * duration.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "support/HeadlessWorld.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Image;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;

class TweensTest : public ::testing::Test {
protected:
    Tweens& tweens() { return Tweens::Of(world); }
    int64_t frame() const { return world.clock.frameCount(); }

    testsupport::HeadlessWorld headless;
    // Refers into headless, which therefore has to be declared first.
    engine::World& world = headless.world();
};

TEST_F(TweensTest, HalfSecondTweenStartedInAnUpdateCompletesThirtyFramesLater) {
    struct Starter : engine::Component {
        int64_t startedAt = -1, completedAt = -1;
        void Update() override {
            // Starts the tween once; later updates see the recorded frame and return.
            if (startedAt >= 0) return;
            startedAt = gameObject().world().clock.frameCount();
            auto& image = *GetComponent<Image>();
            image.fillAmount = 0;
            Tweens::Of(gameObject().world())
                .FillAmountTo(image, 1, 0.5f)
                .SetEase(Ease::Linear)
                .OnComplete([this] { completedAt = gameObject().world().clock.frameCount(); });
        }
    };
    GameObject& bar = world.CreateGameObject("Bar");
    auto& image = bar.AddComponent<Image>();
    auto& starter = bar.AddComponent<Starter>();
    // This step runs the first Update, which starts the tween.
    headless.Step();
    ASSERT_EQ(starter.startedAt, frame());
    EXPECT_EQ(image.fillAmount, 0);  // no time passes in the frame it starts
    // 15 of the 30 frames give 0.5. After 14 more the tween is at frame 29 and must not have
    // completed; the next single step finishes it.
    headless.Step(15);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-5f);
    headless.Step(14);
    EXPECT_EQ(starter.completedAt, -1);
    headless.Step();
    EXPECT_EQ(starter.completedAt, starter.startedAt + 30);
    EXPECT_EQ(image.fillAmount, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweensTest, ScaledTweensWaitWhileTimeStandsStillUnscaledOnesRunOn) {
    GameObject& go = world.CreateGameObject("Panel");
    auto& image = go.AddComponent<Image>();
    auto& text = go.AddComponent<Image>();
    image.fillAmount = text.fillAmount = 0;
    tweens().FillAmountTo(image, 1, 1).SetEase(Ease::Linear);
    tweens().FillAmountTo(text, 1, 1).SetEase(Ease::Linear).SetUnscaled();
    // Set after both tweens have started, so the scale is read as they run, not fixed at the
    // start. The unscaled one covers 30 of its 60 frames.
    world.clock.timeScale = 0;
    headless.Step(30);
    EXPECT_EQ(image.fillAmount, 0);
    EXPECT_NEAR(text.fillAmount, 0.5f, 1e-5f);
}

TEST_F(TweensTest, KillStopsWithOrWithoutTheEnd) {
    GameObject& go = world.CreateGameObject("Dot");
    auto& image = go.AddComponent<Image>();
    int completions = 0;
    auto start = [&] {
        return tweens().ColorTo(image, Color::Red(), 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    };
    TweenHandle quiet = start();
    headless.Step(30);
    // Kill without an argument leaves the value where it is and skips the completion. The 60
    // frames that follow would be enough to reach the end if the tween were still running.
    quiet.Kill();
    EXPECT_FALSE(quiet.IsActive());
    const Color halfway = image.color;
    // Green falls from 1 to 0 on the way to red.
    EXPECT_NEAR(halfway.g, 0.5f, 1e-5f);
    headless.Step(60);
    EXPECT_EQ(image.color, halfway);
    EXPECT_EQ(completions, 0);

    TweenHandle finished = start();
    // Kill(true) jumps to the end value and calls the completion at once, with no frame in
    // between.
    finished.Kill(true);
    EXPECT_EQ(image.color, Color::Red());
    EXPECT_EQ(completions, 1);
    finished.Kill(true);  // once only
    EXPECT_EQ(completions, 1);

    start();
    start();
    // Both tweens run on the same image side by side. Killing by target returns how many were
    // stopped and, like the quiet kill, calls no completion.
    EXPECT_EQ(tweens().Kill(image), 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenWithoutItsCompletion) {
    GameObject& go = world.CreateGameObject("Doomed");
    auto& image = go.AddComponent<Image>();
    bool completed = false;
    TweenHandle h = tweens().FillAmountTo(image, 0, 0.5f).OnComplete([&] { completed = true; });
    headless.Step(10);
    world.Destroy(go);
    const float before = image.fillAmount;
    tweens().Update();  // the object lingers to the end of the frame; the tween lets go now
    // The image can still be read because its object exists until the frame ends. After the next
    // Step the reference is no longer valid, so only completed and the handle are checked from
    // there on.
    EXPECT_EQ(image.fillAmount, before);
    headless.Step(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);  // harmless on a gone tween
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, CompletionMayStartTheNextTweenOfTheSameTarget) {
    // As a warning colour that, once reached, fades back.
    GameObject& go = world.CreateGameObject("Rope");
    auto& line = go.AddComponent<engine::LineRenderer>();
    bool back = false;
    // The callback adds a tween while the one that called it is just finishing, so the tweens have
    // to cope with being extended at that moment.
    tweens().ColorTo(line, Color::Red(), 0.5f).OnComplete([&] {
        tweens().ColorTo(line, Color::White(), 0.5f).OnComplete([&] { back = true; });
    });
    headless.Step(30);
    // The second tween starts in frame 30, and no time passes for it there, so the colour is still
    // exactly red. It needs the following 30 frames to reach white.
    EXPECT_EQ(line.material.color, Color::Red());
    headless.Step(30);
    EXPECT_TRUE(back);
    EXPECT_EQ(line.material.color, Color::White());
}

TEST_F(TweensTest, PathRunsThroughTheWaypointsAtTheGivenSpeed) {
    GameObject& body = world.CreateGameObject("Body");
    body.transform().localPosition = {0, 0, 1};
    int arrivedAt = -1;
    // 3 + 4 + 2 = 9 units at 9 units/s: one second.
    tweens()
        .MoveAlongPath(body.transform(), {{3, 0, 1}, {3, 4, 1}, {3, 4, 3}}, 9)
        .OnComplete([&] { arrivedAt = static_cast<int>(frame()); });
    struct Sample {
        int frames;
        Vec3 at;
    };
    // The frame counts are added up, at 9 / 60 = 0.15 units per frame. Frame 10 is 1.5 along x and
    // frame 20 the first corner; frame 35 is at 5.25, so 2.25 up the second leg; frame 50 is at
    // 7.5, so 0.5 into the last one, z = 1.5. The path begins at the position of the body, not at
    // the first waypoint.
    for (const Sample s : {Sample{10, {1.5f, 0, 1}}, Sample{10, {3, 0, 1}}, Sample{15, {3, 2.25f, 1}}, Sample{15, {3, 4, 1.5f}}}) {
        headless.Step(s.frames);
        Vec3 p = body.transform().position();
        EXPECT_NEAR(p.x, s.at.x, 1e-4f);
        EXPECT_NEAR(p.y, s.at.y, 1e-4f);
        EXPECT_NEAR(p.z, s.at.z, 1e-4f);
    }
    EXPECT_EQ(arrivedAt, -1);
    headless.Step(10);
    EXPECT_EQ(arrivedAt, 60);
    EXPECT_EQ(body.transform().position(), (Vec3{3, 4, 3}));
}

TEST_F(TweensTest, LocalRotationTakesTheShortWay) {
    struct Case {
        float from, to, midway;
    };
    // From 170 to -170 is 20 degrees through 180, and from 10 to 350 is 20 degrees back through 0.
    // From -90 to 90 is exactly half a turn, where both ways are equally long; the way through 0
    // is expected.
    for (const Case c : {Case{170, -170, 180}, Case{-90, 90, 0}, Case{10, 350, 0}, Case{0, -15, -7.5f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        GameObject& piece = world.CreateGameObject("Piece");
        piece.transform().localRotation = engine::Quat::AngleAxis(c.from, {0, 0, 1});
        tweens().LocalRotateTo(piece.transform(), {0, 0, c.to}, 1).SetEase(Ease::Linear);
        headless.Step(30);
        float mid = piece.transform().localRotation.EulerZ();
        // The remainder brings the difference into -180 to 180, so angles a full turn apart count
        // as equal: -180 against 180 gives 0.
        EXPECT_NEAR(std::remainder(mid - c.midway, 360.0f), 0, 0.01f);
        headless.Step(30);
        EXPECT_NEAR(std::remainder(piece.transform().localRotation.EulerZ() - c.to, 360.0f), 0, 0.01f);
    }
}

}  // namespace
