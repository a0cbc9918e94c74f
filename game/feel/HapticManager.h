#pragma once
#include <string_view>

#include "engine/haptics/Haptics.h"
#include "game/SceneSingleton.h"

namespace game {

class IBootState;

/// Vibration presets of the whole run, played only while the "Vibration" setting is on.
class HapticManager : public Singleton<HapticManager> {
public:
    static constexpr std::string_view kTypeName = "HapticManager";

    const IBootState* appInitialize = nullptr;
    bool hapticState = false;

    void Start() override;
    /// Re-reads "Vibration".
    void GameHaptic();
    void SuccesHaptic();
    void SetHaptic(engine::HapticPreset preset);
};

}  // namespace game
