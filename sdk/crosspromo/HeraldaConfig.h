#pragma once
#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/crosspromo/Models/CrossPromoData.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::HeraldaModule {

class HeraldaConfig final : public Toolkin::ModuleConfig {
public:
    /// Play the packaged video while the remote one is not downloaded yet.
    bool UseLocalVideoWhileDownloading = true;
    Models::CrossPromoData CrossPromoData;
    /// Downloads above these many bytes fail instead of filling memory and the disk.
    int maxImageBytes = 4 << 20;
    int maxVideoBytes = 32 << 20;
    /// Images with more pixels than this are not decoded (a few bytes can claim gigapixels).
    int maxImagePixels = 4096 * 4096;

    template <class V>
    void Describe(V& v) {
        using NimbraModule::RemoteSetting;
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled, RemoteSetting{"crossPromoEnabled"});
        v.Field("UseLocalVideoWhileDownloading", UseLocalVideoWhileDownloading,
                RemoteSetting{"crossPromoUseLocalVideoWhileDownloading"});
        v.Field("CrossPromoData", CrossPromoData,
                RemoteSetting{"crossPromoData", NimbraModule::RemoteSettingParser::Json});
        v.Field("maxImageBytes", maxImageBytes);
        v.Field("maxVideoBytes", maxVideoBytes);
        v.Field("maxImagePixels", maxImagePixels);
    }
};

}  // namespace BrenmoorGames::HeraldaModule
