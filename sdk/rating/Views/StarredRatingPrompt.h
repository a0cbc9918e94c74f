#pragma once
// A simple prompt with a row of five stars: rating opens only once a star is chosen, and a
// rating below the configured minimum becomes "don't ask again" rather than a store review.
#include <vector>

#include "sdk/rating/Views/SimpleRatingPrompt.h"

namespace BrenmoorGames::RatovaModule::Views {

class StarRatingButton;

class StarredRatingPrompt : public SimpleRatingPrompt {
public:
    static constexpr std::string_view kTypeName = "StarredRatingPrompt";
    static constexpr std::size_t kStars = 5;

    std::vector<engine::Ref<StarRatingButton>> starButtons;
    bool allowReview = false;

    template <class V>
    void Describe(V& v) {
        SimpleRatingPrompt::Describe(v);
        v.Field("starButtons", starButtons);
        v.Field("allowReview", allowReview);
    }

    void AskForRating(Callback callback) override;
    void OnWantToRate() override;
    /// A star's click: it and every star before it light up.
    void Toggle(StarRatingButton& button);
    /// The stars lit now.
    int LitStars() const;

protected:
    void Validate() override;
};

}  // namespace BrenmoorGames::RatovaModule::Views
