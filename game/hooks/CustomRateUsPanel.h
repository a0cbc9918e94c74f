#pragma once
// The game's own rating prompt: five stars answer at one tap. The chosen stars light, the
// star row fades out and a thanks line fades in; then a rating below the configured minimum
// becomes "don't ask again" and any other opens the store's review. The close button only
// dismisses.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"
#include "sdk/rating/Views/RatingPromptBase.h"

namespace game {

class CustomStarRateButton;

class CustomRateUsPanel final : public BrenmoorGames::RatovaModule::Views::RatingPromptBase {
public:
    static constexpr std::string_view kTypeName = "CustomRateUsPanel";
    static constexpr float kFadeSeconds = 0.5f;

    std::vector<engine::Ref<CustomStarRateButton>> starButtons;
    engine::Ref<engine::GameObject> thanksText;
    engine::Ref<engine::GameObject> closeButton;
    /// Faded and made non-interactive as a whole once a star is chosen.
    engine::Ref<engine::RectTransform> starPanel;

    template <class V>
    void Describe(V& v) {
        RatingPromptBase::Describe(v);
        v.Field("starButtons", starButtons);
        v.Field("thanksText", thanksText);
        v.Field("closeButton", closeButton);
        v.Field("starPanel", starPanel);
    }

    void Awake() override;
    void OnDestroy() override;
    /// A star's tap; `stars` is its number (1–5). Only the first tap counts.
    void OnRateStarClick(int stars);
    int LitStars() const;
    bool answered() const { return answered_; }

protected:
    void Validate() override;

private:
    void OnCloseClicked();
    void Decide(int stars);

    bool answered_ = false;
};

}  // namespace game
