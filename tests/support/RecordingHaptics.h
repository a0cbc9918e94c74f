#pragma once
#include <cstddef>
#include <vector>

#include "engine/haptics/Haptics.h"

namespace testsupport {

/// A haptic device that keeps every pattern it is asked to play. It is the installed device
/// for its lifetime, so a failed assertion never leaves a dangling device behind.
class RecordingHaptics final : public engine::HapticDevice {
public:
    RecordingHaptics() { engine::Haptics::SetDevice(this); }
    ~RecordingHaptics() override { engine::Haptics::SetDevice(nullptr); }
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    void Play(const engine::HapticPattern& pattern) override { played.push_back(pattern); }

    std::size_t count() const { return played.size(); }
    std::vector<int> PulseCounts() const {
        std::vector<int> counts;
        for (const auto& pattern : played) counts.push_back(pattern.count);
        return counts;
    }
    /// Whether the last pattern played is the given one, pulse for pulse.
    bool LastIs(const engine::HapticPattern& expected) const {
        if (played.empty() || played.back().count != expected.count) return false;
        for (int i = 0; i < expected.count; ++i) {
            const auto& a = played.back().pulses[i];
            const auto& b = expected.pulses[i];
            if (a.strength != b.strength || a.milliseconds != b.milliseconds) return false;
        }
        return true;
    }

    std::vector<engine::HapticPattern> played;
};

}  // namespace testsupport
