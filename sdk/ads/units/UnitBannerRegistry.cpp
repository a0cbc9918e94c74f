/*
 * Hands out one shared banner unit for each trimmed ad unit id.
 */
#include "sdk/ads/units/UnitBannerRegistry.h"

#include "sdk/ads/mediation/AdUnitId.h"

namespace BrenmoorGames::TovaloModule {

UnitBannerAd& UnitBannerRegistry::New(const std::string& id) {
    // Indexing the map adds an empty slot for a new id, filled just below; the pointer keeps
    // returned references valid as the map grows.
    std::unique_ptr<UnitBannerAd>& unit = units_[AdUnitId::Trimmed(id)];
    if (!unit) unit = std::make_unique<UnitBannerAd>(sdk_, log_, config_, id);
    return *unit;
}

}  // namespace BrenmoorGames::TovaloModule
