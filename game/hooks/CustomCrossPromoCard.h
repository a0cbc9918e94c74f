#pragma once
#include "engine/render/Text.h"
#include "sdk/crosspromo/Views/CrossPromoCard.h"

namespace game {

/// The game's promo card: the SDK's card with the promoted game's title, and the whole
/// content as a tap area.
class CustomCrossPromoCard : public BrenmoorGames::HeraldaModule::Views::CrossPromoCard {
public:
    static constexpr std::string_view kTypeName = "CustomCrossPromoCard";

    engine::Ref<engine::Text> titleText;

    template <class V>
    void Describe(V& v) {
        CrossPromoCard::Describe(v);
        v.Field("titleText", titleText);
    }

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnPromoChosen(const BrenmoorGames::HeraldaModule::Models::CrossPromo& promo) override;

private:
    engine::Ref<engine::Button> contentButton_;
};

}  // namespace game
