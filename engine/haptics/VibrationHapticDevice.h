#pragma once
#include <memory>

#include "engine/haptics/Haptics.h"

namespace engine {

/// The page's navigator.vibrate: a pattern's pulses and gaps, without their strength, which
/// the call cannot express. Browser build only.
class VibrationHapticDevice : public HapticDevice {
public:
    /// Null when the browser has no vibration call.
    static std::unique_ptr<VibrationHapticDevice> Open();
    void Play(const HapticPattern& pattern) override;
};

}  // namespace engine
