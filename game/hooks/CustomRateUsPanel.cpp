/*
 * Runs the star rating panel from tap to decision. The first star tap locks the panel, lights the
 * stars, fades the star panel out and the thanks text in, and then Decide turns the count into one
 * of two base class outcomes. The close button goes to OnDontWantToRate instead.
 */
#include "game/hooks/CustomRateUsPanel.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "engine/tween/Tweens.h"
#include "game/hooks/CustomStarRateButton.h"
#include "sdk/rating/Ratova.h"

namespace game {
namespace {
using BrenmoorGames::RatovaModule::Ratova;
using BrenmoorGames::RatovaModule::RatovaConfig;

engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void CustomRateUsPanel::Validate() {
    RatingPromptBase::Validate();
    // Without star buttons the remaining checks are skipped; the other findings don't stop the
    // method.
    if (starButtons.empty()) return engine::LogError(kTypeName, "starButtons cannot be null.");
    if (starButtons.size() != 5) engine::LogWarning(kTypeName, "starButtons count is 5 by default, is there a missing reference?");
    if (!thanksText.Get()) engine::LogError(kTypeName, "thanksText cannot be null.");
    if (!closeButton.Get()) engine::LogError(kTypeName, "closeButton cannot be null.");
    if (!starPanel.Get()) engine::LogError(kTypeName, "starPanel cannot be null.");
}

void CustomRateUsPanel::Awake() {
    RatingPromptBase::Awake();
    if (auto* thanks = thanksText.Get()) thanks->SetActive(false);
    if (auto* closing = ButtonOf(closeButton.Get())) closing->onClick.Subscribe(this, &CustomRateUsPanel::OnCloseClicked);
}

void CustomRateUsPanel::OnDestroy() {
    if (auto* closing = ButtonOf(closeButton.Get())) closing->onClick.Unsubscribe(this, &CustomRateUsPanel::OnCloseClicked);
}

void CustomRateUsPanel::OnCloseClicked() { OnDontWantToRate(); }

void CustomRateUsPanel::OnRateStarClick(int stars) {
    // A second tap during the fades would otherwise start them again and decide twice.
    if (answered_) return;
    answered_ = true;
    if (auto* panel = starPanel.Get()) {
        for (engine::Button* button : panel->gameObject().GetComponentsInChildren<engine::Button>()) button->interactable = false;
    }
    if (auto* closing = closeButton.Get()) closing->SetActive(false);
    // A tap on star 3 passes true to stars 1 to 3 and false to 4 and 5.
    for (auto& ref : starButtons)
        if (auto* star = ref.Get()) star->Toggle(star->StarNumber() <= stars);
    auto& tweens = engine::Tweens::Of(gameObject().world());
    // The tweens may finish after the panel is destroyed, so their callbacks hold a Ref and check
    // it rather than capture this.
    engine::Ref<CustomRateUsPanel> self(this);
    auto showThanks = [self, stars] {
        auto* panel = self.Get();
        if (!panel) return;
        auto* thanks = panel->thanksText.Get();
        auto* rect = thanks ? thanks->GetComponent<engine::RectTransform>() : nullptr;
        // With no thanks text to fade in, the decision is made at once, so the answer isn't lost.
        if (!rect) return panel->Decide(stars);
        // Transparent before activation, so the text doesn't flash at full opacity.
        rect->alpha = 0;
        thanks->SetActive(true);
        engine::Tweens::Of(panel->gameObject().world())
            .To(*rect, &engine::RectTransform::alpha, 1.0f, kFadeSeconds)
            .SetUnscaled()
            .OnComplete([self, stars] {
                if (auto* p = self.Get()) p->Decide(stars);
            });
    };
    if (auto* panel = starPanel.Get())
        tweens.To(*panel, &engine::RectTransform::alpha, 0.0f, kFadeSeconds).SetUnscaled().OnComplete(showThanks);
    else showThanks();
}

void CustomRateUsPanel::Decide(int stars) {
    const RatovaConfig* config = Ratova::Config();
    // With a minimum of 4, three stars lead to OnDontAskMeAgain and four to OnWantToRate; without
    // a config the struct's default minimum applies.
    const int minimum = config ? config->MinimumStarsRequired : RatovaConfig{}.MinimumStarsRequired;
    if (stars < minimum) OnDontAskMeAgain();
    else OnWantToRate();
}

int CustomRateUsPanel::LitStars() const {
    int lit = 0;
    for (const auto& ref : starButtons)
        if (const auto* star = ref.Get(); star && star->lit()) ++lit;
    return lit;
}

}  // namespace game
