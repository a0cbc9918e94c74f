#pragma once
// The game's own consent prompt: one confirm button. Confirming records Yes and plays the
// closing animation; its end reports the dismissal to the consent manager.
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "sdk/consent/ConsentPromptViewBase.h"

namespace BrenmoorGames::ConsentModule {

class CustomDataUsageConsent final : public ConsentPromptViewBase {
public:
    static constexpr const char* kTypeName = "CustomDataUsageConsent";
    /// The event the closing animation raises at its end.
    static constexpr const char* kClosedEvent = "OnClosed";
    static inline const int kCloseHash = engine::Animator::StringToHash("close");

    engine::Ref<engine::Animator> popupAnimator;
    engine::Ref<engine::Button> okButton;

    template <class V>
    void Describe(V& v) {
        v.Field("popupAnimator", popupAnimator);
        v.Field("okButton", okButton);
    }

    void Set(const DataUsageConsentConfig& config) override;
    void OnDisable() override;
    /// The closing animation has ended.
    void OnClose();

private:
    void Confirm();
    void Unsubscribe();
};

}  // namespace BrenmoorGames::ConsentModule
