/*
 * Supplies MultiFullScreenAd with rewarded-video units and the matching table of texts and
 * settings, and adds a text form read from the selected unit.
 */
#include "sdk/ads/strategies/MultiRewardedVideoAd.h"

#include "sdk/ads/units/UnitRewardedVideoAd.h"

namespace BrenmoorGames::TovaloModule {
namespace {

// One unit per entry, in the given order; an empty list gives no units, and Selected() is then
// null.
MultiFullScreenAd::Units RewardedVideoUnits(MediationSdk& sdk, Utilities::ILog& log,
                                            const std::vector<std::string>& adUnitIds) {
    MultiFullScreenAd::Units units;
    for (const auto& id : adUnitIds) units.push_back(std::make_unique<UnitRewardedVideoAd>(sdk, log, id));
    return units;
}

}  // namespace

// With both logging flags false the base leaves out the first-load and operation lines.
// skipsInitializedUnits is false, so a repeated Initialize reaches units already set up and relies
// on them to ignore it.
const MultiAdFamily MultiRewardedVideoAd::kFamily{
    .prefix = "[MULTIREWARDEDAD] ",
    .initialize = "Initialize rewarded ads",
    .logsFirstLoad = false,
    .logsOperations = false,
    .skipsInitializedUnits = false,
    .timeoutContext = "FirstRewardedVideoTimeoutContext",
    .firstTimeout = "First rewarded video timeout. Continue...",
    .current = "Current Rewarded Video ad unit is {0}, ecpm: {1}",
    .noCurrent = "No current Rewarded Video!",
    .unit = "Rewarded Video {0}, ecpm: {1}",
    .switchedTo = "Current rewarded video switched to ",
    .firstAdTimeout = &ApplovinMediationServiceConfig::FirstRewardedVideoTimeout,
    .forceSwitchInterval = &ApplovinMediationServiceConfig::RewardedVideoForceSwitchInterval,
    .autoLoadAfterClose = &TovaloConfig::AutoLoadRewardedVideoAfterClose,
};

MultiRewardedVideoAd::MultiRewardedVideoAd(MediationSdk& sdk, Utilities::ILog& log,
                                           const std::vector<std::string>& adUnitIds,
                                           const ApplovinMediationServiceConfig& config)
    : MultiFullScreenAd(RewardedVideoUnits(sdk, log, adUnitIds), config, log, kFamily) {}

std::string MultiRewardedVideoAd::ToString() const {
    // The downcast rests on RewardedVideoUnits filling the list with UnitRewardedVideoAd alone;
    // another unit type there would break it.
    const auto* unit = static_cast<const UnitRewardedVideoAd*>(Selected());
    return unit ? unit->ToString() : std::string();
}

}  // namespace BrenmoorGames::TovaloModule
