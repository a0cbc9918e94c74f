/*
 * Plays haptics through the manager into a recording device and counts what arrives, with the
 * vibration setting at its first-start value, off, and on again. After a setting is stored,
 * GameHaptic() is called to make the manager take it up.
 */
#include "game/feel/HapticManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/Haptics.h"
#include "game/RunManagers.h"
#include "game/feel/SettingsPrefs.h"
#include "support/RecordingHaptics.h"

namespace {

class HapticManagerTest : public ::testing::Test {
protected:
    // As a member it is built before a test creates its RunManagers and outlives it, so it can
    // record the whole run.
    testsupport::RecordingHaptics device;
};

TEST_F(HapticManagerTest, FirstStartStoresOnAndPlaysPresets) {
    testsupport::RunManagers run;
    EXPECT_EQ(run.headless.prefs().GetString("Vibration"), "ON");
    run.haptics().SuccesHaptic();
    run.haptics().SetHaptic(engine::HapticPreset::HeavyImpact);
    ASSERT_EQ(device.played.size(), 2u);
    EXPECT_EQ(device.PulseCounts()[0], engine::PatternOf(engine::HapticPreset::Success).count);
}

TEST_F(HapticManagerTest, VibrationOffPlaysNothingUntilTurnedBackOn) {
    testsupport::RunManagers run;
    game::StoreSetting(run.headless.prefs(), game::SettingsPrefs::Vibration, false);
    run.haptics().GameHaptic();
    run.haptics().SuccesHaptic();
    run.haptics().SetHaptic(engine::HapticPreset::Warning);
    EXPECT_TRUE(device.played.empty());

    game::StoreSetting(run.headless.prefs(), game::SettingsPrefs::Vibration, true);
    run.haptics().GameHaptic();
    run.haptics().SuccesHaptic();
    // Two calls but one entry: GameHaptic() plays nothing itself, so the single entry is the
    // success preset.
    EXPECT_EQ(device.played.size(), 1u);
}

}  // namespace
