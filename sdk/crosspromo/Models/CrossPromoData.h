#pragma once
#include <map>
#include <string>

#include "sdk/crosspromo/Models/CrossPromo.h"

namespace BrenmoorGames::HeraldaModule::Models {

/// The catalogue: every promo under its key, and the one shown when a card asks for the
/// pinned promo. Promos iterate in key order.
struct CrossPromoData {
    std::string PinnedPromoId;
    std::map<std::string, CrossPromo> Promos;

    template <class V>
    void Describe(V& v) {
        v.Field("PinnedPromoId", PinnedPromoId);
        v.Field("Promos", Promos);
    }
};

}  // namespace BrenmoorGames::HeraldaModule::Models
