/*
 * Adds the three button references to the base prompt and overrides its asking, validation and
 * teardown to cover them, while the answer methods stay those of the base.
 */
#pragma once
// A prompt with three buttons: rate, ask later and don't ask again.
#include "engine/render/Button.h"
#include "sdk/rating/Views/RatingPromptBase.h"

namespace BrenmoorGames::RatovaModule::Views {

class SimpleRatingPrompt : public RatingPromptBase {
public:
    static constexpr std::string_view kTypeName = "SimpleRatingPrompt";

    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> askLaterButton;
    engine::Ref<engine::Button> dontAskMeAgainButton;

    template <class V>
    void Describe(V& v) {
        // The base's fields come first; without this call the animator reference would drop out of
        // the field list.
        RatingPromptBase::Describe(v);
        v.Field("rateButton", rateButton);
        v.Field("askLaterButton", askLaterButton);
        v.Field("dontAskMeAgainButton", dontAskMeAgainButton);
    }

    void AskForRating(Callback callback) override;
    void OnDestroy() override;

protected:
    void Validate() override;
};

}  // namespace BrenmoorGames::RatovaModule::Views
