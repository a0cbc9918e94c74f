/*
 * Exercises the audio mixer against real packaged clips, once with SDL's dummy driver and once
 * with an ALSA device that cannot be found. Both tests set the SDL environment before opening the
 * mixer. The second also points file descriptor 2 at a temporary file, so it can tell text that
 * reached the console from text that reached the log.
 */
#include "engine/backend/sdl/SdlAudioMixer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/PlatformLog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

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

    // Zero doubles as the "no voice" id: an unknown clip yields it, and asking about it must
    // report not playing.
    EXPECT_EQ(mixer->Play("Audio/NoSuchClip", false, 1), 0u);
    EXPECT_FALSE(mixer->IsPlaying(0));
}

TEST(SdlAudioMixerTest, MissingSoundDeviceIsOneLineOnTheConsole) {
    // A card that no machine has: libasound explains its search step by step.
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "alsa"), device("AUDIODEV", "hw:31,0");
    testsupport::TempDir dir;
    const auto captured = dir.path() / "stderr.txt";
    std::fflush(stderr);
    // Keeps a duplicate of the real stderr; the redirect works on the descriptor, so it also
    // catches C library output that bypasses the engine's log.
    const int saved = dup(2);
    std::FILE* file = std::fopen(captured.c_str(), "w");
    ASSERT_TRUE(file);
    dup2(fileno(file), 2);
    engine::PlatformLog::ScopedCapture log;
    engine::Resources resources(testsupport::PackagedAssets());
    auto mixer = engine::SdlAudioMixer::Open(resources);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(file);

    std::ostringstream console;
    console << std::ifstream(captured).rdbuf();
    EXPECT_EQ(console.str().find("ALSA lib"), std::string::npos) << console.str();
    // Open may still succeed here, so the warning is required only when it returned null.
    if (!mixer) {
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no sound"));
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ALSA "));  // the details stay in the log file
}

}  // namespace
