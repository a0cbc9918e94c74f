#pragma once
// One star of the game's rating prompt. Its number is its object's name ("1" to "5"), so the
// template's order of children does not matter.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"

namespace game {

class CustomRateUsPanel;

class CustomStarRateButton final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CustomStarRateButton";

    engine::Ref<CustomRateUsPanel> customRateUsPanel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> fill;

    template <class V>
    void Describe(V& v) {
        v.Field("customRateUsPanel", customRateUsPanel);
        v.Field("button", button);
        v.Field("fill", fill);
    }

    void OnEnable() override;
    void OnDisable() override;
    /// 1 to 5 from the object's name; 0 when the name is no star number.
    int StarNumber() const;
    void Toggle(bool lit);
    bool lit() const;

private:
    void OnClick();
};

}  // namespace game
