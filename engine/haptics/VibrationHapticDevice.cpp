/*
 * Flattens a haptic pattern into the alternating on and off times, in milliseconds, that the
 * browser's vibration call takes.
 */
#include "engine/haptics/VibrationHapticDevice.h"

#include <vector>

#include "engine/platform/Browser.h"

namespace engine {

std::unique_ptr<VibrationHapticDevice> VibrationHapticDevice::Open() {
    if (!browser::CanVibrate()) return nullptr;
    return std::make_unique<VibrationHapticDevice>();
}

void VibrationHapticDevice::Play(const HapticPattern& pattern) {
    std::vector<int> onOff;
    for (int i = 0; i < pattern.count; ++i) {
        const HapticPulse& pulse = pattern.pulses[i];
        onOff.push_back(pulse.milliseconds);
        // The last pulse's pause is left out: three pulses give five entries.
        if (i + 1 < pattern.count) onOff.push_back(pulse.pauseAfterMilliseconds);
    }
    browser::Vibrate(onOff);
}

}  // namespace engine
