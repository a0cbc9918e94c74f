/*
 * Collects the player's answer and reports it once the prompt has closed. The button handlers go
 * through Answer, which stores the response and triggers the closing animation; the animator's
 * closed event then runs OnClosed, which calls the callback given to AskForRating.
 */
#include "sdk/rating/Views/RatingPromptBase.h"

#include "engine/platform/PlatformLog.h"

namespace BrenmoorGames::RatovaModule::Views {

void RatingPromptBase::Awake() {
    Validate();
    if (auto* anim = animator.Get()) anim->AnimationEvent(kClosedEvent).Subscribe(this, &RatingPromptBase::OnClosed);
}

void RatingPromptBase::Validate() {
    if (!animator.Get()) engine::LogError("RatingPrompt", "Animator component is missing.");
}

void RatingPromptBase::AskForRating(Callback callback) { callback_ = std::move(callback); }

void RatingPromptBase::OnWantToRate() { Answer(UserResponse::WillRate); }
void RatingPromptBase::OnDontWantToRate() { Answer(UserResponse::WontRate); }
void RatingPromptBase::OnDontAskMeAgain() { Answer(UserResponse::DontAskMeAgain); }

void RatingPromptBase::Answer(UserResponse response) {
    pending_ = response;
    auto* anim = animator.Get();
    // Without an animator no closed event would come, so the callback runs right away.
    if (!anim) return OnClosed();
    anim->SetTrigger(close);
}

void RatingPromptBase::OnClosed() {
    // Once: a second button press during the animation must not answer twice.
    if (auto callback = std::exchange(callback_, nullptr)) callback(pending_);
}

}  // namespace BrenmoorGames::RatovaModule::Views
