/*
 * Derives unit lists, duplicate checks and a problem report from the stored ids. The fast ids are
 * trimmed at each read and everything else builds on those getters, so a blank field counts as no
 * fast unit throughout. Nothing is cached or changed here; the report leaves acting on its
 * findings to the caller.
 */
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"

#include <map>

#include <fmt/format.h>

#include "sdk/ads/mediation/AdUnitId.h"

namespace BrenmoorGames::TovaloModule {
namespace {

// The main id is added even when empty, so the list has one or two entries and its last is the
// main id: "f" and "m" give {"f", "m"}, no fast id gives {"m"}.
std::vector<std::string> FastFirst(const std::string& fast, const std::string& main) {
    std::vector<std::string> ids;
    if (!fast.empty()) ids.push_back(fast);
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
    // Both ids are trimmed by now, so " x " and "x" match and leave {"x"}. The size test keeps
    // ids[1] in range when there is no fast id.
    if (ids.size() == 2 && ids[0] == ids[1]) ids.pop_back();
    return ids;
}

std::vector<std::string> ApplovinMediationServiceConfig::InterstitialAdUnitIds() const {
    return FastFirst(FastInterstitialId(), InterstitialID());
}

std::vector<std::string> ApplovinMediationServiceConfig::RewardedVideoAdUnitIds() const {
    return FastFirst(FastRewardedVideoId(), RewardedVideoID());
}

bool ApplovinMediationServiceConfig::FastInterstitialIsMain() const {
    // The first condition rules out two blank ids, which would otherwise compare equal.
    return UseInterstitialRevenueOptimization() && FastInterstitialId() == AdUnitId::Trimmed(InterstitialID());
}

bool ApplovinMediationServiceConfig::FastRewardedVideoIsMain() const {
    return UseRewardedVideoRevenueOptimization() && FastRewardedVideoId() == AdUnitId::Trimmed(RewardedVideoID());
}

std::vector<AdUnitIdProblem> ApplovinMediationServiceConfig::UnitIdProblems() const {
    struct Unit {
        const char* format;
        const char* field;
        std::string id;
    };
    const Unit units[] = {
        {"Banner", "_androidBannerAdUnitID", AdUnitId::Trimmed(BannerID())},
        {"Interstitial", "_androidInterstitialAdUnitID", AdUnitId::Trimmed(InterstitialID())},
        {"RewardedVideo", "_androidRewardedVideoAdUnitID", AdUnitId::Trimmed(RewardedVideoID())},
        {"AppOpen", "_androidAppOpenAdUnitID", AdUnitId::Trimmed(AppOpenID())},
        {"Mrec", "_androidMrecAdUnitID", AdUnitId::Trimmed(MrecID())},
    };
    std::vector<AdUnitIdProblem> problems;
    std::map<std::string, const char*> owners;
    for (const Unit& unit : units) {
        if (unit.id.empty()) {
            problems.push_back(
                {false, unit.field, fmt::format("No {} ad unit id is configured; the format stays disabled", unit.format)});
            // Skipping the map keeps two blank formats from being reported as sharing a unit.
            continue;
        }
        // A unit serves one format; the network refuses it for the other.
        auto [at, added] = owners.emplace(unit.id, unit.format);
        // The first format keeps the unit: with "u" for Banner and Interstitial, the error names
        // the interstitial field and the message says "both Banner and Interstitial".
        if (!added)
            problems.push_back({true, unit.field,
                                fmt::format("Ad unit id {} is configured for both {} and {}", unit.id, at->second,
                                            unit.format)});
    }
    struct Fast {
        const char* field;
        bool isMain;
        std::string id;
    };
    // Only warnings, since the main unit still serves. The banner has no entry because
    // BannerAdUnitIds() drops the repeat itself.
    for (const Fast& fast : {Fast{"_androidFastInterstitialAdUnitId", FastInterstitialIsMain(), FastInterstitialId()},
                             Fast{"_androidFastRewardedVideoAdUnitId", FastRewardedVideoIsMain(), FastRewardedVideoId()}})
        if (fast.isMain)
            problems.push_back(
                {false, fast.field, fmt::format("The fast ad unit id {} is the main one; the unit is used once", fast.id)});
    return problems;
}

}  // namespace BrenmoorGames::TovaloModule
