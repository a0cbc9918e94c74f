/*
 * Plays rumble patterns as a queue of timed pulses on the first haptic device that supports
 * rumble. Play fills the queue and starts the first pulse; later ones wait for Tick, which must be
 * called regularly with SDL_GetTicks64 time.
 */
#include "engine/backend/sdl/SdlHapticDevice.h"

#include <SDL.h>

#include <string>

#include "engine/platform/PlatformLog.h"

namespace engine {

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            LogInfo("Haptics", std::string("rumble on ") + SDL_HapticName(i));
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(haptic));
        }
        SDL_HapticClose(haptic);
    }
    // Balances the init above when no device will do; after a success the destructor does it.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHapticDevice::~SdlHapticDevice() {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticDevice::Play(const HapticPattern& pattern) {
    due_.clear();  // a new preset replaces the rest of the last one
    uint64_t at = SDL_GetTicks64();
    for (int i = 0; i < pattern.count; ++i) {
        const HapticPulse& pulse = pattern.pulses[i];
        due_.push_back({at, pulse});
        // With pulses of 30 ms and pauses of 20 ms, the second starts 50 ms after the first.
        at += static_cast<uint64_t>(pulse.milliseconds + pulse.pauseAfterMilliseconds);
    }
    Tick(SDL_GetTicks64());
}

void SdlHapticDevice::Tick(uint64_t nowMs) {
    // Entries are in time order, so the first one not yet due ends the loop.
    while (!due_.empty() && due_.front().atMs <= nowMs) {
        const HapticPulse& pulse = due_.front().pulse;
        SDL_HapticRumblePlay(haptic_, pulse.strength, static_cast<Uint32>(pulse.milliseconds));
        due_.pop_front();
    }
}

}  // namespace engine
