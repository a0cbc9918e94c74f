#pragma once
#include <string>

#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::GatlorModule {

class GatlorConfig final : public Toolkin::ModuleConfig {
public:
    using RemoteSetting = NimbraModule::RemoteSetting;

    /// Forced: the popup offers only the update and the boot goes no further. Soft: it can be skipped.
    bool forceUpdate = false;
    /// Lowest accepted version; empty or unparsable turns the check off.
    std::string minimumVersion;
    /// The popup template (resource path); it carries an UpdateRequiredPopup.
    std::string gatlorPopupTemplate;
    /// The other mobile platform's store page; only the debug panel opens it here.
    std::string appStoreLink;
    std::string playStoreLink;

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled, RemoteSetting{.key = "gatlorEnabled", .useAsDefault = true});
        v.Field("forceUpdate", forceUpdate, RemoteSetting{.key = "forceUpdate", .useAsDefault = true});
        v.Field("minimumVersion", minimumVersion, RemoteSetting{.key = "minimumVersion", .useAsDefault = true});
        v.Field("gatlorPopupTemplate", gatlorPopupTemplate);
        v.Field("appStoreLink", appStoreLink);
        v.Field("playStoreLink", playStoreLink);
    }
};

}  // namespace BrenmoorGames::GatlorModule
