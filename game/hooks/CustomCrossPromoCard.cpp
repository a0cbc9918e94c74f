/*
 * Extends the base card with a title and a second tap area over the content, subscribed in Awake
 * and released in OnDestroy.
 */
#include "game/hooks/CustomCrossPromoCard.h"

namespace game {

void CustomCrossPromoCard::Awake() {
    CrossPromoCard::Awake();
    if (auto* shown = content.Get())
        if (auto* tap = shown->GetComponent<engine::Button>(); tap && tap != button.Get()) {
            contentButton_ = tap;
            tap->onClick.Subscribe<CrossPromoCard>(this, &CrossPromoCard::Tap);
        }
}

void CustomCrossPromoCard::OnDestroy() {
    if (auto* tap = contentButton_.Get()) tap->onClick.Unsubscribe<CrossPromoCard>(this, &CrossPromoCard::Tap);
    CrossPromoCard::OnDestroy();
}

void CustomCrossPromoCard::OnPromoChosen(const BrenmoorGames::HeraldaModule::Models::CrossPromo& promo) {
    if (auto* title = titleText.Get()) title->text = promo.title;
}

}  // namespace game
