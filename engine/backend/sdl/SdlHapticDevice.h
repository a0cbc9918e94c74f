#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/haptics/Haptics.h"

typedef struct _SDL_Haptic SDL_Haptic;

namespace engine {

/// Rumble on the first haptic device SDL finds (a gamepad, a phone's motor). The pulses
/// of a pattern are started by Tick() as their time comes. Main thread.
class SdlHapticDevice : public HapticDevice {
public:
    /// Null when the machine has no rumble device.
    static std::unique_ptr<SdlHapticDevice> Open();
    ~SdlHapticDevice() override;

    void Play(const HapticPattern& pattern) override;
    /// `nowMs`: SDL's millisecond clock.
    void Tick(uint64_t nowMs);

private:
    explicit SdlHapticDevice(SDL_Haptic* haptic) : haptic_(haptic) {}

    struct Due {
        uint64_t atMs;
        HapticPulse pulse;
    };
    SDL_Haptic* haptic_;
    std::deque<Due> due_;
};

}  // namespace engine
