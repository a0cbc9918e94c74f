#pragma once
#include <string>

#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::RatovaModule {

class RatovaConfig final : public Toolkin::ModuleConfig {
public:
    using RemoteSetting = NimbraModule::RemoteSetting;

    /// The in-game prompt (resource path); it carries a RatingPromptBase.
    std::string PromptTemplate;
    /// Ask in the game first; only a good answer opens the store's review flow.
    bool UseBiasedRequestAndroid = false;
    /// The other mobile platform's switch; not read here.
    bool UseBiasedRequestIos = false;
    /// The lowest star count that opens the store's review flow.
    int MinimumStarsRequired = 4;

    bool UseBiasedRequest() const { return UseBiasedRequestAndroid; }

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled, RemoteSetting{"ratovaEnabled"});
        v.Field("PromptTemplate", PromptTemplate);
        v.Field("UseBiasedRequestAndroid", UseBiasedRequestAndroid, RemoteSetting{"ratovaBiasedRequestAndroid"});
        v.Field("UseBiasedRequestIos", UseBiasedRequestIos, RemoteSetting{"ratovaBiasedRequestIos"});
        v.Field("MinimumStarsRequired", MinimumStarsRequired, RemoteSetting{"ratovaMinimumStarsRequired"});
    }
};

}  // namespace BrenmoorGames::RatovaModule
