#include "engine/haptics/Haptics.h"

#include <string>

#include "engine/platform/PlatformLog.h"
#ifdef __EMSCRIPTEN__
#include "engine/haptics/VibrationHapticDevice.h"
#endif

namespace engine {
namespace {
HapticDevice* installed = nullptr;

// What plays when no device is installed: the page's vibration call in the browser build.
HapticDevice* PlatformDevice() {
#ifdef __EMSCRIPTEN__
    static const std::unique_ptr<VibrationHapticDevice> vibration = VibrationHapticDevice::Open();
    return vibration.get();
#else
    return nullptr;
#endif
}
}  // namespace

void Haptics::Play(HapticPreset preset) {
    if (HapticDevice* device = installed ? installed : PlatformDevice()) device->Play(PatternOf(preset));
    else LogInfo("Haptics", "haptic " + std::string(PresetName(preset)));
}

void Haptics::SetDevice(HapticDevice* device) { installed = device; }
HapticDevice* Haptics::device() { return installed; }

}  // namespace engine
