/*
 * Drives one AudioSource through play, stop, volume and disable calls, then reads the resulting
 * voices from the NullAudioMixer to see what would be heard. The fixture installs its own mixer
 * before each test body and withdraws it afterwards, so voices never carry over between tests.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioMixer.h"
#include "support/HeadlessWorld.h"

namespace {

using engine::AudioSource;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { engine::AudioMixer::Install(&mixer); }
    // A destructor body runs before the members are destroyed, so the installed pointer is
    // withdrawn while the mixer still exists.
    ~AudioSourceTest() override { engine::AudioMixer::Install(nullptr); }

    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> clips;
        for (const auto& [voice, playing] : mixer.voices()) clips.push_back(playing.clip);
        return clips;
    }

    engine::NullAudioMixer mixer;
    testsupport::HeadlessWorld headless;
    // Initialised from headless, so it must stay declared after it.
    AudioSource& source = headless.world().CreateGameObject("Sound").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, EffectsPlayOverTheLoopAndStopCutsThemAll) {
    source.clip = "Audio/GameMusic";
    source.loop = true;
    source.Play();
    source.PlayOneShot("Audio/Win");
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"Audio/GameMusic", "Audio/Win"}));
    EXPECT_TRUE(mixer.voices().begin()->second.loop);
    source.Play();  // a restart replaces the source's clip, not the effect
    // The restarted music now comes after the effect because it holds a new voice; order here is
    // the order of voices().
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"Audio/Win", "Audio/GameMusic"}));

    source.Stop();
    EXPECT_TRUE(mixer.voices().empty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingFollowsTheMixerAndDisablingSilences) {
    source.PlayOneShot("Audio/Fail");
    EXPECT_TRUE(source.isPlaying());
    // Stopping at the mixer bypasses the source, so isPlaying() must reflect the mixer's state
    // rather than remember the last play call.
    mixer.Stop(mixer.voices().begin()->first);  // the effect ended
    EXPECT_FALSE(source.isPlaying());

    source.clip = "Audio/GameMusic";
    source.Play();
    source.SetEnabled(false);
    EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(AudioSourceTest, EndlessEffectsWithoutSoundMakeWayForNewOnesButNotForTheMusic) {
    source.clip = "Audio/GameMusic";
    source.loop = true;
    source.Play();
    // With the music this makes 101 requests, and the voice count has to level off at kChannels.
    for (int i = 0; i < 100; ++i) source.PlayOneShot("Audio/Win");
    EXPECT_EQ(mixer.voices().size(), engine::NullAudioMixer::kChannels);
    EXPECT_EQ(mixer.voices().begin()->second.clip, "Audio/GameMusic");
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachPlayingVoices) {
    source.clip = "Audio/GameMusic";
    source.volume = 0.5f;
    source.Play();
    EXPECT_FLOAT_EQ(mixer.voices().begin()->second.volume, 0.5f);
    source.mute = true;
    // A playing voice picks up changed volume and mute during a world step; Play() alone had
    // already passed on the initial 0.5.
    headless.Step();
    EXPECT_FLOAT_EQ(mixer.voices().begin()->second.volume, 0);
    source.mute = false;
    source.volume = 0.8f;
    headless.Step();
    EXPECT_FLOAT_EQ(mixer.voices().begin()->second.volume, 0.8f);
}

}  // namespace
