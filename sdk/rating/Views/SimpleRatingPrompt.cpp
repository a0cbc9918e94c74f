/*
 * Connects the three buttons to the base's answer methods for the time the prompt is in use.
 * AskForRating stores the callback through the base and then subscribes each button, and OnDestroy
 * takes the same subscriptions off again. A missing button is logged by Validate and otherwise
 * skipped.
 */
#include "sdk/rating/Views/SimpleRatingPrompt.h"

#include "engine/platform/PlatformLog.h"

namespace BrenmoorGames::RatovaModule::Views {
namespace {
using Handler = void (RatingPromptBase::*)();
// Handlers are pointers to virtual members of the base, so a click runs the most derived override,
// such as StarredRatingPrompt::OnWantToRate.
void Wire(const engine::Ref<engine::Button>& button, RatingPromptBase* prompt, Handler handler) {
    if (auto* b = button.Get()) b->onClick.Subscribe(prompt, handler);
}
void Unwire(const engine::Ref<engine::Button>& button, RatingPromptBase* prompt, Handler handler) {
    if (auto* b = button.Get()) b->onClick.Unsubscribe(prompt, handler);
}
}  // namespace

void SimpleRatingPrompt::Validate() {
    RatingPromptBase::Validate();
    if (!rateButton.Get()) engine::LogError(kTypeName, "rateButton cannot be null.");
    if (!askLaterButton.Get()) engine::LogError(kTypeName, "askLaterButton cannot be null.");
    if (!dontAskMeAgainButton.Get()) engine::LogError(kTypeName, "dontAskMeAgainButton cannot be null.");
}

void SimpleRatingPrompt::AskForRating(Callback callback) {
    // The callback is stored before any button can deliver an answer.
    RatingPromptBase::AskForRating(std::move(callback));
    RatingPromptBase* self = this;
    Wire(rateButton, self, &RatingPromptBase::OnWantToRate);
    Wire(askLaterButton, self, &RatingPromptBase::OnDontWantToRate);
    Wire(dontAskMeAgainButton, self, &RatingPromptBase::OnDontAskMeAgain);
}

void SimpleRatingPrompt::OnDestroy() {
    RatingPromptBase* self = this;
    // Each prompt and handler pair must match the one given to Wire.
    Unwire(rateButton, self, &RatingPromptBase::OnWantToRate);
    Unwire(askLaterButton, self, &RatingPromptBase::OnDontWantToRate);
    Unwire(dontAskMeAgainButton, self, &RatingPromptBase::OnDontAskMeAgain);
}

}  // namespace BrenmoorGames::RatovaModule::Views
