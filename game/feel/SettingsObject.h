#pragma once
#include <string>
#include <string_view>

#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "game/SceneSingleton.h"
#include "game/feel/SettingsPrefs.h"

namespace game {

class IBootState;
class IButtonBehaviour;

/// A settings toggle button: flips its setting, stores "ON"/"OFF", shows the matching
/// sprite and tells the manager of the setting through the IButtonBehaviour beside it.
class SettingsObject : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SettingsObject";

    const IBootState* appInitialize = nullptr;
    SettingsPrefs prefs = SettingsPrefs::MusicSound;
    std::string onSprite;
    std::string offSprite;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    IButtonBehaviour* buttonBehaviour = nullptr;  // a component of this object
    bool state = false;

    template <class V>
    void Describe(V& v) {
        v.Field("prefs", prefs);
        v.Field("onSprite", onSprite);
        v.Field("offSprite", offSprite);
    }

    void Start() override;
    void SetButtonSprite();
    void ButtonClick();
};

}  // namespace game
