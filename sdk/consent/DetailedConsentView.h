#pragma once
// The SDK's consent prompt: a thanks line, a paragraph whose links open the privacy policy
// and the terms, and one confirm button. Confirming records Yes and plays the closing
// animation; its end reports the dismissal.
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "sdk/consent/ConsentPromptViewBase.h"

namespace BrenmoorGames::ConsentModule {

class DetailedConsentView final : public ConsentPromptViewBase {
public:
    static constexpr const char* kTypeName = "DetailedConsentView";
    /// The event the closing animation raises at its end.
    static constexpr const char* kClosedEvent = "OnClosed";
    static inline const int kCloseHash = engine::Animator::StringToHash("close");

    engine::Ref<engine::Animator> popupAnimator;
    engine::Ref<engine::Text> thanksForDownloadingText;
    engine::Ref<engine::Text> consentText;
    engine::Ref<engine::Button> okButton;

    template <class V>
    void Describe(V& v) {
        v.Field("popupAnimator", popupAnimator);
        v.Field("thanksForDownloadingText", thanksForDownloadingText);
        v.Field("consentText", consentText);
        v.Field("okButton", okButton);
    }

    void Awake() override;
    void Set(const DataUsageConsentConfig& config) override;
    void OnEnable() override;
    void OnDisable() override;
    /// The closing animation has ended.
    void OnClose();
    /// Opens the link of the paragraph under `screenPoint`, if any.
    void OnPointerClick(engine::Vec2 screenPoint);

    void ShowPrivacyPopup();
    void ShowTermsAndConditions();

private:
    void Confirm();
    void Unsubscribe();
    void TrackTaps();

    DataUsageConsentConfig config_;
    int fingerId_ = -1;
};

}  // namespace BrenmoorGames::ConsentModule
