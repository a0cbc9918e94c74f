#pragma once
// Service configurations with banner and MREC units for the banner tests.
#include <string>

#include <fmt/format.h>

namespace adstest {

inline constexpr const char* kBannerUnit = "banner-main";
inline constexpr const char* kFastBannerUnit = "banner-fast";
inline constexpr const char* kMrecUnit = "mrec-main";

/// No automatic loads or shows, like the ad test world's quiet configuration.
inline constexpr const char* kQuietBannerTovaloConfig = R"({"AutoLoadBannerAfterInit": false,
    "AutoShowBannerAfterLoad": false, "AutoLoadInterstitialAfterInit": false, "AutoLoadRewardedVideoAfterInit": false,
    "AutoLoadInterstitialAfterClose": false, "AutoLoadRewardedVideoAfterClose": false})";

/// The ad test world's units plus a main banner and an MREC; `extra` adds JSON members.
inline std::string BannerServiceConfig(const std::string& extra = "") {
    return fmt::format(R"({{"_maxSdkKey": "key-1", "_androidInterstitialAdUnitID": "inter-main",
        "_androidRewardedVideoAdUnitID": "rewarded-main", "_androidBannerAdUnitID": "banner-main",
        "_androidMrecAdUnitID": "mrec-main"{}{}}})",
                       extra.empty() ? "" : ", ", extra);
}

/// With the fast banner unit, and the banner's polling values made short for the tests.
inline std::string FastBannerServiceConfig(const std::string& extra = "") {
    std::string members = R"("androidFastBannerAdUnitId": " banner-fast ", "androidFastBannerTimeout": 5,
        "bannerInitialPollDelay": 5, "bannerRevenuePollInterval": 10, "bannerForceSwitchInterval": 20)";
    if (!extra.empty()) members += ", " + extra;
    return BannerServiceConfig(members);
}

}  // namespace adstest
