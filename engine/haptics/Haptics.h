#pragma once
#include "engine/haptics/HapticPreset.h"

namespace engine {

/// What plays haptic patterns: the window backend installs a rumble device when the
/// machine has one.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void Play(const HapticPattern& pattern) = 0;
};

/// Plays named presets on the installed device (in the browser, else the vibration call); else each
/// preset is a log line, so runs on desktops and tests still show what a phone would have felt. Main thread.
class Haptics {
public:
    static void Play(HapticPreset preset);
    /// Not owned; null goes back to the log line.
    static void SetDevice(HapticDevice* device);
    static HapticDevice* device();
};

}  // namespace engine
