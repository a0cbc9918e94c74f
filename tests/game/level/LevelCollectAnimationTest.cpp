// Level::CollectAnimation: the level character's reaction to each delivered item.
#include <gtest/gtest.h>

#include "engine/render/SkeletonAnimation.h"
#include "game/GameSceneFixture.h"
#include "game/level/Level.h"
#include "game/rope/Rope.h"

namespace {

// Swaps the loaded level for one built from JSON and records how many frames after a collect
// OnCollectibleCollected is raised. An empty raisedAt therefore means that play never went on.
class LevelCollectAnimationTest : public testsupport::GameSceneFixture {
protected:
    /// A level whose character plays `sequence` (JSON of animSeq entries); no rig when empty.
    game::Level& Build(const std::string& sequence, bool rig = true) {
        StartGame();
        world().Destroy(*gm().level.Get());
        // The component's JSON object stays open here so that the rig fields can be appended; the
        // closing brace comes with the text that wraps it.
        std::string level = R"({"type": "Level", "animSequence": {"animSeq": [)" + sequence + "]}";
        if (rig) level += R"(, "rigAnimator": "Rig", "startAnimation": "idle", "startAnimationLoop": true)";
        std::string text = R"({"name": "Custom", "components": [)" + level + R"(}], "children": [
            {"name": "Rig", "components": [{"type": "SkeletonAnimation", "animations": [
                {"name": "idle", "duration": 1}, {"name": "look", "duration": 1}, {"name": "cheer", "duration": 1}]}]}]})";
        auto* root = world().Instantiate(nlohmann::json::parse(text), &gm().transform());
        gm().level = root;
        // One frame runs before the handler is added and the test acts, so the new level is
        // already running by then.
        headless.Step();
        game::Level::OnCollectibleCollected.Add(engine::DelegateKey::Named(this), [this] {
            raisedAt.push_back(world().clock.frameCount() - collectFrame);
        });
        return *root->GetComponent<game::Level>();
    }
    // The event is static and outlives the fixture, while its handler captures this, so it has to
    // go before the fixture does.
    ~LevelCollectAnimationTest() override { game::Level::OnCollectibleCollected.Remove(engine::DelegateKey::Named(this)); }

    // The frame is noted before the call, so raisedAt counts from the latest collect.
    void Collect(game::Level& level) {
        collectFrame = world().clock.frameCount();
        level.CollectAnimation();
    }
    // Needs a level with a rig, since rigAnimator is dereferenced unchecked. An empty string means
    // that track 0 plays nothing.
    std::string Playing(game::Level& level) {
        const auto* entry = level.rigAnimator->GetCurrent(0);
        return entry ? entry->animation + (entry->loop ? " (loop)" : "") : "";
    }

    int64_t collectFrame = 0;
    std::vector<int64_t> raisedAt;  // frames after the collect
};

TEST_F(LevelCollectAnimationTest, StepsPlayAtTheirDelaysAndPlayGoesOnAfterTheLastEntrysDelay) {
    // The last entry starts before the first: the wait follows the last one all the same.
    auto& level = Build(R"({"startDelay": 0.5, "animToPlay": "look"}, {"startDelay": 1.2, "animToPlay": "cheer", "isLoop": true},
                           {"startDelay": 0.3, "animToPlay": "idle", "isLoop": true})");
    EXPECT_EQ(Playing(level), "idle (loop)");  // the start animation
    Collect(level);
    // The delay is that of the last entry, 0.3, not the longest, 1.2.
    EXPECT_FLOAT_EQ(level.delay, 0.3f);
    EXPECT_EQ(level.currentAwaitingAnims.size(), 3u);
    // The checks fall at 0.4, 0.6 and 1.3 s. The idle step due at 0.3 looks the same as the start
    // animation, look is due at 0.5 and cheer at 1.2.
    headless.Advance(0.4);
    EXPECT_EQ(Playing(level), "idle (loop)");
    headless.Advance(0.2);
    EXPECT_EQ(Playing(level), "look");
    headless.Advance(0.7);
    EXPECT_EQ(Playing(level), "cheer (loop)");
    EXPECT_EQ(raisedAt, (std::vector<int64_t>{18}));  // 0.3 s at 60 Hz
}

TEST_F(LevelCollectAnimationTest, ASecondCollectCancelsThePendingSteps) {
    auto& level = Build(R"({"startDelay": 0.5, "animToPlay": "look"}, {"startDelay": 1.0, "animToPlay": "cheer"})");
    Collect(level);
    headless.Advance(0.6);
    EXPECT_EQ(Playing(level), "look");
    Collect(level);
    EXPECT_FLOAT_EQ(level.delay, 1.0f);
    // This is 1.05 s after the first collect, just past the 1.0 s at which its cheer was due. The
    // second collect came at 0.6 s, so its own look is due only at 1.1 s and its cheer at 1.6 s.
    headless.Advance(0.45);
    EXPECT_EQ(Playing(level), "look") << "the first collect's cheer is cancelled";
    // Two entries, not four: the second collect's steps replace the first's instead of joining
    // them.
    EXPECT_EQ(level.currentAwaitingAnims.size(), 2u);
}

TEST_F(LevelCollectAnimationTest, WithoutACharacterPlayNeverGoesOn) {
    auto& level = Build(R"({"startDelay": 0.2, "animToPlay": "look"})", false);
    Collect(level);
    // Ten times the entry's 0.2 s delay, so a wait that had been started would have ended by now.
    headless.Advance(2);
    EXPECT_TRUE(raisedAt.empty());
    EXPECT_TRUE(level.currentAwaitingAnims.empty());
}

TEST_F(LevelCollectAnimationTest, AnEmptySequenceHasNoWaitToTakeSoPlayNeverGoesOn) {
    auto& level = Build("");
    Collect(level);
    headless.Advance(2);
    EXPECT_TRUE(raisedAt.empty());
    EXPECT_EQ(Playing(level), "idle (loop)");
}

TEST_F(LevelCollectAnimationTest, LevelListensToTheRopeOnlyWhileEnabled) {
    auto& level = Build("");
    int completions = 0;
    game::Level::complateLevelEvent.Add(engine::DelegateKey::Named(&completions), [&] { ++completions; });
    // The custom level holds only the rig, so there is nothing left to deliver and the first check
    // completes it at once. The second one, sent with the level disabled, would bring the count to
    // 2 if the level still listened.
    game::Rope::CheckLevelEnd.Invoke();  // no items: the level is complete
    level.SetEnabled(false);
    game::Rope::CheckLevelEnd.Invoke();
    // The handler writes to a local variable, so it is removed before that variable goes out of
    // scope.
    game::Level::complateLevelEvent.Remove(engine::DelegateKey::Named(&completions));
    EXPECT_EQ(completions, 1);
}

}  // namespace
