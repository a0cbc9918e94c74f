#pragma once
#include "sdk/analytics/outside/FirebaseAnalyticsSdk.h"

namespace outside {

/// Firebase Analytics: every call is written to the platform log.
class DevFirebaseAnalytics final : public BrenmoorGames::TallioModule::FirebaseAnalyticsSdk {
public:
    void LogEvent(std::string name, std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string name, std::string value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string id) override;
};

}  // namespace outside
