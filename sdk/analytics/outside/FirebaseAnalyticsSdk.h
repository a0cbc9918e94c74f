#pragma once
// Firebase Analytics, as the Firebase analytics service uses it.
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/outside/AnalyticsParameter.h"

namespace BrenmoorGames::TallioModule {

/// Firebase's own predefined names.
namespace FirebaseAnalyticsNames {
inline constexpr std::string_view kEventAdImpression = "ad_impression";
inline constexpr std::string_view kParameterAdPlatform = "ad_platform";
inline constexpr std::string_view kParameterAdSource = "ad_source";
inline constexpr std::string_view kParameterAdUnitName = "ad_unit_name";
inline constexpr std::string_view kParameterAdFormat = "ad_format";
inline constexpr std::string_view kParameterValue = "value";
inline constexpr std::string_view kParameterCurrency = "currency";
inline constexpr std::string_view kUserPropertyAllowAdPersonalizationSignals = "allow_personalized_ads";
}  // namespace FirebaseAnalyticsNames

/// Every call returns at once; nothing calls back. Main thread.
class FirebaseAnalyticsSdk {
public:
    virtual ~FirebaseAnalyticsSdk() = default;
    virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string name, std::string value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string id) = 0;
};

}  // namespace BrenmoorGames::TallioModule
