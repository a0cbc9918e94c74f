/*
 * Adds up ad revenue in the preferences. Enabling subscribes OnRevenue to the counted ad facades
 * and disabling removes it from the same ones. Each callback with revenue data reads the stored
 * total, adds the new amount, writes it back and sends the sum to EventManager.
 */
#include "game/hooks/AdRevenueManager.h"

#include <fmt/format.h>

#include <array>

#include "engine/io/PlayerPrefs.h"
#include "game/hooks/EventManager.h"
#include "game/level/IBootState.h"
#include "sdk/ads/module/Tovalo.h"

namespace game {
namespace {
using BrenmoorGames::TovaloModule::IAdFullScreen;
using BrenmoorGames::TovaloModule::Tovalo;

// The formats whose revenue feeds the total, in one place for subscribing and unsubscribing.
std::array<IAdFullScreen*, 3> CountedFacades() {
    return {&Tovalo::Interstitial(), &Tovalo::RewardedVideo(), &Tovalo::AppOpen()};
}
}  // namespace

void AdRevenueManager::Start() {
    if (!appInitialize) appInitialize = engine::World::Current().FindObjectOfType<IBootState>(true);
}

void AdRevenueManager::OnEnable() {
    for (IAdFullScreen* facade : CountedFacades())
        facade->RevenueDataObtained.Subscribe(this, &AdRevenueManager::OnRevenue);
}

void AdRevenueManager::OnDisable() {
    for (IAdFullScreen* facade : CountedFacades())
        facade->RevenueDataObtained.Unsubscribe(this, &AdRevenueManager::OnRevenue);
}

void AdRevenueManager::OnRevenue(BrenmoorGames::TovaloModule::AdData adData,
                                 BrenmoorGames::TovaloModule::AdRevenueData revenue) {
    // No revenue data means nothing to add, so the total stays and no event is sent.
    if (!revenue) return;
    auto& prefs = engine::World::Current().prefs();
    float total = prefs.GetFloat(kCumulativeKey, 0.0f);
    DevLog(appInitialize, fmt::format("<color=yellow>Cumulative Revenue:{}</color>", total));
    // A stored 1.25 and an impression of 0.5 give 1.75, which is what gets stored and sent.
    total += static_cast<float>(revenue->Revenue());
    prefs.SetFloat(kCumulativeKey, total);
    DevLog(appInitialize, fmt::format("<color=yellow>ADS Final Revenue:{}</color>", total));
    // Stands in when the callback brings no ad data, so the total is still reported.
    static const BrenmoorGames::TovaloModule::AdDTO kUnknownAd;
    EventManager::Instance().SendAdRevenueTotalEvent(adData ? *adData : kUnknownAd, total);
}

}  // namespace game
