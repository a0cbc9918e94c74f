/*
 * Checks that each haptic preset has a parseable name and a usable pulse pattern, and that Play
 * sends presets to a device if there is one and to the log otherwise.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/PlatformLog.h"
#include "support/RecordingHaptics.h"

namespace {

using engine::HapticPreset;

TEST(HapticsTest, PresetNamesRoundTrip) {
    // SoftImpact is the upper bound, so a preset placed after it in the enum would not be covered.
    for (int i = 0; i <= static_cast<int>(HapticPreset::SoftImpact); ++i) {
        auto preset = static_cast<HapticPreset>(i);
        HapticPreset parsed{};
        ASSERT_TRUE(engine::ParseEnum(engine::PresetName(preset), parsed)) << i;
        EXPECT_EQ(parsed, preset);
        auto pattern = engine::PatternOf(preset);
        ASSERT_GT(pattern.count, 0) << engine::PresetName(preset);
        for (int p = 0; p < pattern.count; ++p) {
            EXPECT_GT(pattern.pulses[p].strength, 0);
            EXPECT_LE(pattern.pulses[p].strength, 1);
            EXPECT_GT(pattern.pulses[p].milliseconds, 0);
        }
    }
    // A name that does not parse must leave the caller's value as it was.
    HapticPreset untouched = HapticPreset::Warning;
    EXPECT_FALSE(engine::ParseEnum("Buzz", untouched));
    EXPECT_EQ(untouched, HapticPreset::Warning);
}

TEST(HapticsTest, PresetsGoToTheDeviceOrElseTheLog) {
    {
        engine::PlatformLog::ScopedCapture log;
        engine::Haptics::Play(HapticPreset::Success);
        EXPECT_TRUE(log.Contains("haptic Success"));
    }
    testsupport::RecordingHaptics device;
    engine::PlatformLog::ScopedCapture log;
    engine::Haptics::Play(HapticPreset::Failure);
    engine::Haptics::Play(HapticPreset::Selection);
    // Failure has three pulses and Selection one, in the order played.
    EXPECT_EQ(device.PulseCounts(), (std::vector<int>{3, 1}));
    EXPECT_FALSE(log.Contains("haptic"));
}

}  // namespace
