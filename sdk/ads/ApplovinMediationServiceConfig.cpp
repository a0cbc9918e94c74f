/*
 * Builds the trimmed fast unit ids and the ordered unit lists that the ad objects load from. A
 * blank fast id drops out, so each list holds one or two ids, ending with the main one.
 */
#include "sdk/ads/ApplovinMediationServiceConfig.h"

#include "sdk/ads/AdUnitId.h"

namespace BrenmoorGames::TovaloModule {
namespace {

std::vector<std::string> FastFirst(const std::string& fast, const std::string& main) {
    std::vector<std::string> ids;
    if (!fast.empty()) ids.push_back(fast);
    // Added without an emptiness check, so a list always has an entry, even if the main id is
    // empty.
    ids.push_back(main);
    return ids;
}

}  // namespace

std::string ApplovinMediationServiceConfig::FastBannerId() const { return AdUnitId::Trimmed(androidFastBannerAdUnitId); }
std::string ApplovinMediationServiceConfig::FastInterstitialId() const {
    return AdUnitId::Trimmed(_androidFastInterstitialAdUnitId);
}
std::string ApplovinMediationServiceConfig::FastRewardedVideoId() const {
    return AdUnitId::Trimmed(_androidFastRewardedVideoAdUnitId);
}

std::vector<std::string> ApplovinMediationServiceConfig::BannerAdUnitIds() const {
    std::vector<std::string> ids = FastFirst(FastBannerId(), AdUnitId::Trimmed(BannerID()));
    // Both ids were trimmed first, so ids differing only in surrounding blanks also collapse to
    // one entry.
    if (ids.size() == 2 && ids[0] == ids[1]) ids.pop_back();
    return ids;
}

std::vector<std::string> ApplovinMediationServiceConfig::InterstitialAdUnitIds() const {
    return FastFirst(FastInterstitialId(), InterstitialID());
}

std::vector<std::string> ApplovinMediationServiceConfig::RewardedVideoAdUnitIds() const {
    return FastFirst(FastRewardedVideoId(), RewardedVideoID());
}

}  // namespace BrenmoorGames::TovaloModule
