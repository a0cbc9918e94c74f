#pragma once
#include <string>

namespace BrenmoorGames::Toolkin {

/// The Admost bridge's configuration asset, packaged at "Config/AdmostConfig".
struct AdmostConfig {
    /// Start the bridge from its start-up hook.
    bool AutoInitialize = true;
    std::string IosAppId;  // not read on Android
    std::string AndroidAppId;
    bool IsHuaweiApp = false;
    bool IsApiHttps = true;

    template <class V>
    void Describe(V& v) {
        v.Field("AutoInitialize", AutoInitialize);
        v.Field("IosAppId", IosAppId);
        v.Field("AndroidAppId", AndroidAppId);
        v.Field("IsHuaweiApp", IsHuaweiApp);
        v.Field("IsApiHttps", IsApiHttps);
    }
};

}  // namespace BrenmoorGames::Toolkin
