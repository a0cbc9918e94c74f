#pragma once
#include <functional>
#include <string>

#include "sdk/analytics/outside/FirebaseAnalyticsSdk.h"

namespace outside {

/// Firebase Analytics: every call is written to the platform log.
class DevFirebaseAnalytics final : public BrenmoorGames::TallioModule::FirebaseAnalyticsSdk {
public:
    void LogEvent(std::string name, std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string name, std::string value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string id) override;

    /// Told every user property set, as remote config conditions see them. Set before use.
    void OnUserProperty(std::function<void(const std::string& name, const std::string& value)> listener) {
        onUserProperty_ = std::move(listener);
    }

private:
    std::function<void(const std::string&, const std::string&)> onUserProperty_;
};

}  // namespace outside
