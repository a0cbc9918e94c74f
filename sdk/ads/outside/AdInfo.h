/*
 * Plain records for what the SDK reports about an ad or a reward, with a one-line text form for
 * the log.
 */
#pragma once
#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace BrenmoorGames::TovaloModule {

/// What the mediation SDK tells about one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    // Not range-checked here: UnitFullScreenAd takes a negative or non-finite value as 0 for its
    // Revenue() and drops such a payment.
    double revenue = 0;  // US dollars
    std::int64_t latencyMillis = 0;  // of the waterfall

    std::string ToString() const {
        return fmt::format(
            "[AdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, networkPlacement: {}, placement: {}, "
            "creativeIdentifier: {}, revenue: {}, latencyMillis: {}]",
            adUnitIdentifier, adFormat, networkName, networkPlacement, placement, creativeIdentifier, revenue,
            latencyMillis);
    }
};

/// A rewarded video's reward.
struct Reward {
    std::string label;
    int amount = 0;

    // Amount comes first: 5 with label "coins" gives "Reward: 5 coins".
    std::string ToString() const { return fmt::format("Reward: {} {}", amount, label); }
};

}  // namespace BrenmoorGames::TovaloModule
