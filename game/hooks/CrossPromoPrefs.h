#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One entry of the game's cross-promotion list: after the level numbered `levelId` (as
/// text), the promo `crossPromoId` as an "Image" panel, or any other type as a video panel.
struct CrossPromoPrefs {
    std::string levelId;
    std::string crossPromoType;
    std::string crossPromoId;

    bool IsImage() const { return crossPromoType == "Image"; }

    template <class V>
    void Describe(V& v) {
        v.Field("levelId", levelId);
        v.Field("crossPromoType", crossPromoType);
        v.Field("crossPromoId", crossPromoId);
    }
};

struct CrossPromoPrefsList {
    std::vector<CrossPromoPrefs> crossPromoPrefs;

    template <class V>
    void Describe(V& v) {
        v.Field("crossPromoPrefs", crossPromoPrefs);
    }

    /// The list from its JSON array text; nullopt with `error` set when it is not one.
    static std::optional<CrossPromoPrefsList> Parse(std::string_view arrayText, std::string& error);
};

}  // namespace game
