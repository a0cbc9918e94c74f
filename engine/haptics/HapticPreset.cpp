/*
 * Holds one table that gives each preset its name and rumble pattern, and answers lookups from it
 * both ways: by preset through a direct index, by name through a scan.
 */
#include "engine/haptics/HapticPreset.h"

#include <array>
#include <utility>

namespace engine {
namespace {

struct PresetInfo {
    HapticPreset preset;
    std::string_view name;
    HapticPattern pattern;
};

// Success and failure are double pulses so they read differently from a plain tap.
constexpr std::array kPresets{
    PresetInfo{HapticPreset::Selection, "Selection", {{{0.25f, 10, 0}}, 1}},
    PresetInfo{HapticPreset::Success, "Success", {{{0.5f, 30, 60}, {0.8f, 40, 0}}, 2}},
    PresetInfo{HapticPreset::Warning, "Warning", {{{0.7f, 40, 80}, {0.4f, 30, 0}}, 2}},
    PresetInfo{HapticPreset::Failure, "Failure", {{{0.8f, 40, 50}, {0.8f, 40, 50}, {0.9f, 60, 0}}, 3}},
    PresetInfo{HapticPreset::LightImpact, "LightImpact", {{{0.3f, 15, 0}}, 1}},
    PresetInfo{HapticPreset::MediumImpact, "MediumImpact", {{{0.55f, 20, 0}}, 1}},
    PresetInfo{HapticPreset::HeavyImpact, "HeavyImpact", {{{0.85f, 30, 0}}, 1}},
    PresetInfo{HapticPreset::RigidImpact, "RigidImpact", {{{1.0f, 10, 0}}, 1}},
    PresetInfo{HapticPreset::SoftImpact, "SoftImpact", {{{0.4f, 40, 0}}, 1}},
};

// The enum value is the row number, so kPresets must list the presets in enum order: Warning is 2
// and takes the third row.
const PresetInfo& Info(HapticPreset preset) { return kPresets[static_cast<std::size_t>(preset)]; }

}  // namespace

std::string_view PresetName(HapticPreset preset) { return Info(preset).name; }

// Matches the exact spelling, case included; on an unknown name it returns false and leaves
// `preset` as it was.
bool ParseEnum(std::string_view name, HapticPreset& preset) {
    for (const auto& info : kPresets)
        if (info.name == name) {
            preset = info.preset;
            return true;
        }
    return false;
}

HapticPattern PatternOf(HapticPreset preset) { return Info(preset).pattern; }

}  // namespace engine
