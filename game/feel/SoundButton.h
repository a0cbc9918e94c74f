#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/feel/IButtonBehaviour.h"

namespace game {

/// The effects toggle's behaviour: SoundManager re-reads its setting.
class SoundButton : public engine::Component, public IButtonBehaviour {
public:
    static constexpr std::string_view kTypeName = "SoundButton";

    void ButtonClick() override;
};

}  // namespace game
