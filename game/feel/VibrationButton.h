#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/feel/IButtonBehaviour.h"

namespace game {

/// The vibration toggle's behaviour: HapticManager re-reads its setting.
class VibrationButton : public engine::Component, public IButtonBehaviour {
public:
    static constexpr std::string_view kTypeName = "VibrationButton";

    void ButtonClick() override;
};

}  // namespace game
