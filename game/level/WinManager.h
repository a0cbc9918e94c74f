#pragma once
#include <string_view>

#include "engine/render/Button.h"
#include "game/SceneSingleton.h"

namespace game {

/// The win panel: its next button loads the next level, then closes the panel.
class WinManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "WinManager";

    engine::Ref<engine::Button> nextLevelButton;

    template <class V>
    void Describe(V& v) {
        v.Field("nextLevelButton", nextLevelButton);
    }

    void Start() override;
    void NextLevelButtonClicked();
};

}  // namespace game
