/*
 * Puts one randomly chosen image of a promo into the bound RawImage and takes it off again; the
 * RawImage's texture is the only state, so HasImage reads it directly.
 */
#include "sdk/crosspromo/Views/CrossPromoImageView.h"

#include "sdk/crosspromo/Heralda.h"

namespace BrenmoorGames::HeraldaModule::Views {

bool CrossPromoImageView::LoadImage(const Models::CrossPromo& promo, Resolution resolution) {
    auto* target = rawImage.Get();
    if (!target) return false;
    Unload();
    target->texture = Heralda::LoadRandomImage(promo, resolution);
    return target->texture != nullptr;
}

void CrossPromoImageView::Unload() {
    if (auto* target = rawImage.Get()) target->texture.reset();
}

bool CrossPromoImageView::HasImage() const {
    const auto* target = rawImage.Get();
    return target && target->texture;
}

}  // namespace BrenmoorGames::HeraldaModule::Views
