#pragma once
// A configuration asset that names the provider service of its keys. Its bound fields
// behave as those of any registered asset; the provider map itself is configuration data.
namespace BrenmoorGames::NimbraModule {

class AdmostRemoteConfigService;

template <class TService>
class RemoteConfigAsset {
public:
    using Service = TService;
    virtual ~RemoteConfigAsset() = default;
    /// For the asset tooling; nothing at run time.
    virtual void UpdateProviderMap() {}
};

/// An asset whose keys the Admost remote configuration answers.
class AdmostRemoteConfigAsset : public RemoteConfigAsset<AdmostRemoteConfigService> {};

}  // namespace BrenmoorGames::NimbraModule
