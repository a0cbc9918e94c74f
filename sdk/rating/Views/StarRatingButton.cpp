/*
 * Forwards a star's click to its prompt, which decides which stars light up and calls Toggle back
 * on each. The fill's active flag is the only record of being lit, so no separate state can
 * disagree with it.
 */
#include "sdk/rating/Views/StarRatingButton.h"

#include "sdk/rating/Views/StarredRatingPrompt.h"

namespace BrenmoorGames::RatovaModule::Views {

void StarRatingButton::OnEnable() {
    if (auto* b = button.Get()) b->onClick.Subscribe(this, &StarRatingButton::OnClick);
}

void StarRatingButton::OnDisable() {
    if (auto* b = button.Get()) b->onClick.Unsubscribe(this, &StarRatingButton::OnClick);
}

void StarRatingButton::OnClick() {
    if (auto* p = prompt.Get()) p->Toggle(*this);
}

void StarRatingButton::Toggle(bool lit) {
    if (auto* image = fill.Get()) image->gameObject().SetActive(lit);
}

bool StarRatingButton::lit() const {
    const engine::Image* image = fill.Get();
    return image && image->gameObject().activeSelf();
}

}  // namespace BrenmoorGames::RatovaModule::Views
