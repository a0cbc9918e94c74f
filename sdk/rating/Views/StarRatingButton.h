#pragma once
// One star of a starred prompt: its click goes to the prompt, its fill shows it lit.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"

namespace BrenmoorGames::RatovaModule::Views {

class StarredRatingPrompt;

class StarRatingButton : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StarRatingButton";

    engine::Ref<StarredRatingPrompt> prompt;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> fill;

    template <class V>
    void Describe(V& v) {
        v.Field("prompt", prompt);
        v.Field("button", button);
        v.Field("fill", fill);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Toggle(bool lit);
    bool lit() const;

private:
    void OnClick();
};

}  // namespace BrenmoorGames::RatovaModule::Views
