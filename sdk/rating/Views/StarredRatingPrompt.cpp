/*
 * Turns a star choice into either a store review or "don't ask again". AskForRating resets the row
 * and locks the rate button; a star's click reaches Toggle, which unlocks it and sets allowReview;
 * OnWantToRate then reads that flag.
 */
#include "sdk/rating/Views/StarredRatingPrompt.h"

#include <algorithm>

#include "engine/platform/PlatformLog.h"
#include "sdk/rating/Ratova.h"
#include "sdk/rating/Views/StarRatingButton.h"

namespace BrenmoorGames::RatovaModule::Views {

void StarredRatingPrompt::Validate() {
    SimpleRatingPrompt::Validate();
    // A template without the list reads as an empty one.
    if (starButtons.empty()) return engine::LogError(kTypeName, "starButtons cannot be null.");
    // Another count is only a warning, since Toggle works with the list's real size.
    if (starButtons.size() != kStars) engine::LogWarning(kTypeName, "starButtons count is 5 by default, is there a missing reference?");
}

void StarredRatingPrompt::AskForRating(Callback callback) {
    SimpleRatingPrompt::AskForRating(std::move(callback));
    for (auto& star : starButtons)
        if (auto* s = star.Get()) s->Toggle(false);
    allowReview = false;
    // Locked until Toggle runs, so an answer to rate always follows a star choice.
    if (auto* b = rateButton.Get()) b->interactable = false;
}

void StarredRatingPrompt::Toggle(StarRatingButton& button) {
    const auto it = std::ranges::find_if(starButtons, [&](const auto& star) { return star.Get() == &button; });
    // An unlisted star returns here, before the button, flag or row has changed.
    if (it == starButtons.end())
        return engine::LogError(kTypeName, "Toggled StarRatingButton is not listed under starButtons.");
    const auto index = static_cast<int>(it - starButtons.begin());
    if (auto* b = rateButton.Get()) b->interactable = true;
    const RatovaConfig* config = Ratova::Config();
    // The index counts from zero: with a minimum of 4, the third star gives 3 and refuses the
    // review, the fourth gives 4 and allows it.
    allowReview = index + 1 >= (config ? config->MinimumStarsRequired : RatovaConfig{}.MinimumStarsRequired);
    for (int i = 0; i < static_cast<int>(starButtons.size()); ++i)
        if (auto* s = starButtons[i].Get()) s->Toggle(i <= index);
}

// Counts from the fill images, so an empty reference or a star without a fill is not counted.
int StarredRatingPrompt::LitStars() const {
    return static_cast<int>(std::ranges::count_if(starButtons, [](const auto& star) { return star.Get() && star.Get()->lit(); }));
}

void StarredRatingPrompt::OnWantToRate() {
    // Below the minimum, the store never hears of it and the player is not asked again.
    if (allowReview) return SimpleRatingPrompt::OnWantToRate();
    OnDontAskMeAgain();
}

}  // namespace BrenmoorGames::RatovaModule::Views
