#pragma once
// The ad-settings button of a settings panel: it reopens the consent-management SDK's
// detailed dialog, and only exists where that dialog can be shown (IsCmpEverRequired when
// the button is made). Sits beside an engine::Button.
#include "engine/core/Component.h"

namespace BrenmoorGames::ConsentModule {

class AdSettingsButton final : public engine::Component {
public:
    static constexpr const char* kTypeName = "AdSettingsButton";

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
};

}  // namespace BrenmoorGames::ConsentModule
