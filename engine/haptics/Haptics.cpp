/*
 * Sends a preset to the installed device as its pulse pattern, or writes its name to the log while
 * no device is set.
 */
#include "engine/haptics/Haptics.h"

#include <string>

#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
HapticDevice* installed = nullptr;
}  // namespace

void Haptics::Play(HapticPreset preset) {
    if (installed) installed->Play(PatternOf(preset));
    else LogInfo("Haptics", "haptic " + std::string(PresetName(preset)));
}

void Haptics::SetDevice(HapticDevice* device) { installed = device; }
HapticDevice* Haptics::device() { return installed; }

}  // namespace engine
