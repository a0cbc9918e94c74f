#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/feel/IButtonBehaviour.h"

namespace game {

/// The music toggle's behaviour: SoundManager re-reads its setting.
class MusicButton : public engine::Component, public IButtonBehaviour {
public:
    static constexpr std::string_view kTypeName = "MusicButton";

    void ButtonClick() override;
};

}  // namespace game
