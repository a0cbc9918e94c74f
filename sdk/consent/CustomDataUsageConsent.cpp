/*
 * Runs the one-button prompt from the click to its dismissal. Confirming stores the answer and
 * triggers the closing animation, whose end event then reports to the consent manager. The
 * handlers exist only between Set and OnDisable, so a disabled prompt needs Set again before it
 * reacts.
 */
#include "sdk/consent/CustomDataUsageConsent.h"

#include "engine/platform/PlatformLog.h"
#include "sdk/consent/DataUsageConsentManager.h"

namespace BrenmoorGames::ConsentModule {

void CustomDataUsageConsent::Set(const DataUsageConsentConfig&) {
    // Set may run again on the same view; dropping the old handlers first avoids a double
    // subscription.
    Unsubscribe();
    if (auto* button = okButton.Get()) button->onClick.Subscribe(this, &CustomDataUsageConsent::Confirm);
    else engine::LogError(kTypeName, "okButton; 'Confirm Button' cannot be null.");
    if (auto* animator = popupAnimator.Get())
        animator->AnimationEvent(kClosedEvent).Subscribe(this, &CustomDataUsageConsent::OnClose);
    else engine::LogError(kTypeName, "popupAnimator component is missing.");
}

void CustomDataUsageConsent::OnDisable() { Unsubscribe(); }

void CustomDataUsageConsent::Unsubscribe() {
    if (auto* button = okButton.Get()) button->onClick.Unsubscribe(this, &CustomDataUsageConsent::Confirm);
    if (auto* animator = popupAnimator.Get())
        animator->AnimationEvent(kClosedEvent).Unsubscribe(this, &CustomDataUsageConsent::OnClose);
}

void CustomDataUsageConsent::Confirm() {
    // Stored before the animation starts, so the answer is already saved when the dismissal is
    // reported.
    DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
    // Without its animator the prompt would never report; it closes at once instead.
    if (auto* animator = popupAnimator.Get()) animator->SetTrigger(kCloseHash);
    else OnClose();
}

void CustomDataUsageConsent::OnClose() { NotifyPromptDismissed(); }

}  // namespace BrenmoorGames::ConsentModule
