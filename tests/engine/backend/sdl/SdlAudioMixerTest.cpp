#include "engine/backend/sdl/SdlAudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/HeadlessWorld.h"

namespace {

TEST(SdlAudioMixerTest, PlaysPackagedClipsOnChannelsUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
    engine::Resources resources(testsupport::PackagedAssets());
    auto mixer = engine::SdlAudioMixer::Open(resources);
    ASSERT_TRUE(mixer);

    auto music = mixer->Play("Audio/GameMusic", true, 0.5f);
    auto win = mixer->Play("Audio/Win", false, 1);
    ASSERT_NE(music, 0u);
    ASSERT_NE(win, 0u);
    EXPECT_NE(music, win);
    EXPECT_TRUE(mixer->IsPlaying(music));
    EXPECT_TRUE(mixer->IsPlaying(win));
    mixer->Stop(win);
    EXPECT_FALSE(mixer->IsPlaying(win));
    EXPECT_TRUE(mixer->IsPlaying(music)) << "stopping one voice leaves the others";
    mixer->Stop(win);  // twice is harmless

    EXPECT_EQ(mixer->Play("Audio/NoSuchClip", false, 1), 0u);
    EXPECT_FALSE(mixer->IsPlaying(0));
}

}  // namespace
