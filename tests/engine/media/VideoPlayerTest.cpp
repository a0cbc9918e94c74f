/*
 * Plays generated clips through a player component and steps its world until an expected event has
 * happened. Decoding runs on another thread, so results are awaited rather than checked straight
 * after `Play`. The player's callbacks record into `prepared` and `error`, and the tests poll
 * these between steps.
 */
#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace {

class VideoPlayerTest : public ::testing::Test {
protected:
    // The reference is bound to a component that lives in `world`, so `world` has to be declared
    // before `player`. The counters the callbacks write to are initialized before this body runs.
    VideoPlayerTest() : player(world.CreateGameObject("Video").AddComponent<engine::VideoPlayer>()) {
        player.prepareCompleted.Add(engine::DelegateKey::Named(this), [this] { ++prepared; });
        player.errorReceived.Add(engine::DelegateKey::Named(this), [this](const std::string& m) { error = m; });
    }
    std::string Write(const std::string& bytes) {
        const std::string path = (dir.path() / "video.y4m").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    /// Frames of 1/60 s until `done`, waiting a little for the decoding thread; at most 5 s.
    template <class Done>
    void StepUntil(Done done) {
        // 2500 rounds of 2 ms give the five seconds. Running out of rounds is not reported here,
        // so callers check the outcome themselves afterwards.
        for (int i = 0; i < 2500 && !done(); ++i) {
            world.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    testsupport::TempDir dir;
    engine::World world;
    engine::VideoPlayer& player;
    int prepared = 0;
    std::string error;
};

TEST_F(VideoPlayerTest, ShowsTheFirstFrameWhenPreparedThenLoops) {
    player.url = Write(testsupport::Y4mBytes(16, 8, {20, 220}));
    player.Play();
    StepUntil([&] { return prepared > 0; });
    // Stops here on a failed preparation, and prints the player's error, before the texture is
    // touched.
    ASSERT_EQ(prepared, 1) << error;
    EXPECT_EQ(player.width(), 16);
    ASSERT_TRUE(player.texture());
    const int first = player.texture()->pixels()[0];
    StepUntil([&] { return player.framesShown() >= 2; });
    // The two frames were written with greys 20 and 220, so a margin of 100 tells them apart
    // without relying on exact converted values.
    EXPECT_GT(player.texture()->pixels()[0], first + 100);
    StepUntil([&] { return player.framesShown() >= 3; });
    EXPECT_EQ(player.texture()->pixels()[0], first) << "the third frame is the first again";
}

TEST_F(VideoPlayerTest, ABadFileRaisesTheDecodersMessage) {
    player.url = Write("not a video at all");
    player.Play();
    StepUntil([&] { return !error.empty(); });
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(player.isPrepared());
}

TEST_F(VideoPlayerTest, StopEndsPlayingAndTheNextPlayStartsOver) {
    player.url = Write(testsupport::Y4mBytes(16, 8, {20, 220}));
    player.Play();
    StepUntil([&] { return prepared > 0; });
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    player.Play();
    // `Stop` does not reset this test's counter, which is already 1, so the second preparation
    // shows as 2.
    StepUntil([&] { return prepared > 1; });
    EXPECT_EQ(prepared, 2);
}

}  // namespace
