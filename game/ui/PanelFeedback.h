#pragma once
#include <string_view>

#include "engine/haptics/HapticPreset.h"
#include "game/SceneSingleton.h"

namespace game {

/// The result jingle a panel plays when it opens.
enum class PanelSound { None, Win, Fail };
bool ParseEnum(std::string_view name, PanelSound& sound);

/// Binds a panel's opening to the run's sound and vibration: the chosen jingle through
/// SoundManager and a haptic preset through HapticManager, each silent when its setting is off.
class PanelFeedback : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PanelFeedback";

    PanelSound sound = PanelSound::None;
    bool vibrate = false;
    engine::HapticPreset haptic = engine::HapticPreset::Success;

    template <class V>
    void Describe(V& v) {
        v.Field("sound", sound);
        v.Field("vibrate", vibrate);
        v.Field("haptic", haptic);
    }

    void Start() override;
};

}  // namespace game
