#pragma once
#include <map>
#include <string>
#include <vector>

#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/remoteconfig/RegisteredConfig.h"

namespace BrenmoorGames::NimbraModule {

class NimbraConfig final : public Toolkin::ModuleConfig {
public:
    /// Proposed for newly mapped keys by the asset tooling; not read at run time.
    std::string defaultProvider = "FirebaseRemoteConfigService";
    /// Remote key → the name of the provider service that answers it.
    std::map<std::string, std::string> settingProviderMap;
    /// The assets to bind, in registration order (Nimbra::RegisterConfig appends).
    std::vector<RegisteredConfig> ConfigLists;

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled);
        v.Field("defaultProvider", defaultProvider);
        v.Field("settingProviderMap", settingProviderMap);
    }
};

}  // namespace BrenmoorGames::NimbraModule
