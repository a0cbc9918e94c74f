#pragma once
#include <optional>
#include <string_view>

namespace engine {

/// The vibration presets of phone platforms, by what they tell the player.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

std::string_view PresetName(HapticPreset preset);
bool ParseEnum(std::string_view name, HapticPreset& preset);

/// How a preset feels on a rumble motor: pulses of a strength for a time, with gaps.
struct HapticPulse {
    float strength = 0;  // 0…1
    int milliseconds = 0;
    int pauseAfterMilliseconds = 0;
};
struct HapticPattern {
    HapticPulse pulses[3]{};
    int count = 0;
};
HapticPattern PatternOf(HapticPreset preset);

}  // namespace engine
