#pragma once
#include <string_view>

#include "engine/render/Button.h"
#include "game/SceneSingleton.h"

namespace game {

/// The fail panel: skip (paid by a rewarded video) or restart, each closing the panel.
class FailManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FailManager";

    engine::Ref<engine::Button> skipLevelButton;
    engine::Ref<engine::Button> restartLevelButton;

    template <class V>
    void Describe(V& v) {
        v.Field("skipLevelButton", skipLevelButton);
        v.Field("restartLevelButton", restartLevelButton);
    }

    void Start() override;
    void SkipButtonClicked();
    void RestartButtonClicked();
};

}  // namespace game
