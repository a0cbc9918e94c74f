#pragma once
#include "game/SceneSingleton.h"
#include "sdk/ads/module/IAd.h"

namespace game {

class IBootState;

/// Keeps the running total of full-screen ad revenue on the device ("CPM_CUMULATIVE") and
/// reports the new total after every paid interstitial, rewarded-video and app-open
/// impression. Banners and MRECs are not counted. Counts only while enabled.
class AdRevenueManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AdRevenueManager";
    static constexpr const char* kCumulativeKey = "CPM_CUMULATIVE";

    const IBootState* appInitialize = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnRevenue(BrenmoorGames::TovaloModule::AdData adData, BrenmoorGames::TovaloModule::AdRevenueData revenue);
};

}  // namespace game
