#pragma once
// The catalogue lookup and the naming rules of level and revenue events.
#include <cstdint>
#include <string>
#include <type_traits>

#include "sdk/analytics/IAdjustAnalyticsService.h"

namespace BrenmoorGames::TallioModule {

class TallioConfig;

class TallioUtility {
public:
    /// The token service T knows `eventName` by: the catalogue's Adjust token for the Adjust
    /// service, its `token` for the others, or the name itself (with a warning) when the
    /// catalogue lacks it. Empty for an empty name.
    template <class T>
    static std::string GetToken(const std::string& eventName) {
        return GetToken(eventName, std::is_same_v<T, IAdjustAnalyticsService>);
    }
    static std::string GetToken(const std::string& eventName, bool adjust);

    /// level 5, "start" → "level5_start" with the default tag and formatter.
    static std::string GetLevelEventName(std::int64_t level, const std::string& eventType);
    /// 100 → "ecpmGreaterThan100" with the defaults.
    static std::string GetECPMEventName(std::int64_t ecpm);
    static std::string GetCumulativeRevenueEventName(std::int64_t revenueInCents);
    static std::string GetCumulativeRevenueCountEventName(std::int64_t revenueInCents);
    /// The same under `config`'s tags and formatters, for the tools that check an asset.
    static std::string GetECPMEventName(const TallioConfig& config, std::int64_t ecpm);
    static std::string GetCumulativeRevenueEventName(const TallioConfig& config, std::int64_t revenueInCents);
    static std::string GetCumulativeRevenueCountEventName(const TallioConfig& config, std::int64_t revenueInCents);

    /// `value` under an integer pattern: empty gives the plain digits; "D3" (up to "D99") or a pattern of
    /// '0' and '#' pads with zeros to the number of '0's, keeping text around the digits.
    static std::string FormatNumber(std::int64_t value, const std::string& pattern);

private:
    /// The module's configuration, or its defaults when the asset is missing.
    static const TallioConfig& Config();
};

}  // namespace BrenmoorGames::TallioModule
