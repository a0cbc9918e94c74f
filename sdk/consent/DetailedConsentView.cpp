/*
 * Runs the consent prompt from set-up to dismissal. Set fills in the product name and connects the
 * button and the animator's closing event; confirming stores the answer, and the end of the
 * animation passes the dismissal to the base class. Separately, a per-frame hook turns touches on
 * the paragraph into link clicks, which the consent manager answers. The hook lives from OnEnable
 * to OnDisable, while the subscriptions last from Set until OnDisable.
 */
#include "sdk/consent/DetailedConsentView.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/RectTransform.h"
#include "sdk/consent/DataUsageConsentManager.h"

namespace BrenmoorGames::ConsentModule {

void DetailedConsentView::Awake() {
    if (!thanksForDownloadingText.Get()) engine::LogWarning(kTypeName, "thanksForDownloadingText is null, is there a missing reference?");
    if (!consentText.Get()) engine::LogError(kTypeName, "consentText cannot be null.");
    if (!okButton.Get()) engine::LogError(kTypeName, "okButton; 'Confirm Button' cannot be null.");
    if (!popupAnimator.Get()) engine::LogError(kTypeName, "popupAnimator component is missing.");
}

void DetailedConsentView::Set(const DataUsageConsentConfig& config) {
    config_ = config;
    if (auto* thanks = thanksForDownloadingText.Get()) {
        try {
            // The text is its own format pattern: "Thanks for playing {}" gets kProductName in
            // place of the braces. The assignment happens after formatting succeeds, so a
            // malformed pattern stays on screen as it was and is logged.
            thanks->text = fmt::format(fmt::runtime(thanks->text), kProductName);
        } catch (const fmt::format_error& error) {
            engine::LogError(kTypeName, "Format error in: " + thanks->text + "\n" + error.what());
        }
    }
    // Dropping earlier subscriptions first keeps a repeated Set from connecting Confirm and
    // OnClose twice.
    Unsubscribe();
    if (auto* button = okButton.Get()) button->onClick.Subscribe(this, &DetailedConsentView::Confirm);
    if (auto* animator = popupAnimator.Get())
        animator->AnimationEvent(kClosedEvent).Subscribe(this, &DetailedConsentView::OnClose);
}

void DetailedConsentView::OnEnable() {
    gameObject().world().AddFrameHook(engine::FramePhase::BeforeUpdate, this, [this] { TrackTaps(); });
}

void DetailedConsentView::OnDisable() {
    gameObject().world().RemoveFrameHooks(this);
    // The tracked finger's release goes unseen while the hook is off; a kept id would block new
    // taps after re-enabling.
    fingerId_ = -1;
    Unsubscribe();
}

void DetailedConsentView::Unsubscribe() {
    if (auto* button = okButton.Get()) button->onClick.Unsubscribe(this, &DetailedConsentView::Confirm);
    if (auto* animator = popupAnimator.Get())
        animator->AnimationEvent(kClosedEvent).Unsubscribe(this, &DetailedConsentView::OnClose);
}

void DetailedConsentView::Confirm() {
    // Stored before closing starts, because without an animator OnClose reports the dismissal
    // within this very call.
    DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
    // Without its animator the prompt would never report; it closes at once instead.
    if (auto* animator = popupAnimator.Get()) animator->SetTrigger(kCloseHash);
    else OnClose();
}

void DetailedConsentView::OnClose() { NotifyPromptDismissed(); }

// A tap is a finger that goes down and up again over the paragraph.
void DetailedConsentView::TrackTaps() {
    const engine::Text* paragraph = consentText.Get();
    if (!paragraph) return;
    const engine::Rect area = engine::RectTransform::ScreenRect(paragraph->gameObject());
    for (const engine::Touch& touch : gameObject().world().input.touches()) {
        // One finger is followed at a time. If finger 3 lands on the paragraph, finger 5 landing
        // later is ignored until 3 ends or is cancelled.
        if (fingerId_ < 0 && touch.phase == engine::TouchPhase::Began && area.Contains(touch.position))
            fingerId_ = touch.fingerId;
        if (touch.fingerId != fingerId_) continue;
        if (touch.phase == engine::TouchPhase::Canceled) fingerId_ = -1;
        if (touch.phase != engine::TouchPhase::Ended) continue;
        fingerId_ = -1;
        // The release position is not tested against the area; LinkAt decides whether it hits a
        // link.
        OnPointerClick(touch.position);
    }
}

void DetailedConsentView::OnPointerClick(engine::Vec2 screenPoint) {
    const engine::Text* paragraph = consentText.Get();
    if (!paragraph) return;
    const std::string link = paragraph->LinkAt(screenPoint);
    if (link == "privacy") DataUsageConsentManager::OpenPrivacyPolicy();
    else if (link == "terms") DataUsageConsentManager::OpenTermsAndConditions();
}

void DetailedConsentView::ShowPrivacyPopup() {
    if (auto* popup = DataUsageConsentManager::PrivacyPopup()) popup->ShowPrivacyPopup();
}

void DetailedConsentView::ShowTermsAndConditions() {
    if (auto* popup = DataUsageConsentManager::PrivacyPopup()) popup->ShowTermsAndConditions();
}

}  // namespace BrenmoorGames::ConsentModule
