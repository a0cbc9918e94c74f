#pragma once
#include <string>

#include "sdk/ads/module/AdHandlers.h"
#include "sdk/ads/module/IMediationServiceConfig.h"
#include "sdk/core/lifecycle/IAsyncInitialize.h"

namespace BrenmoorGames::TovaloModule {

/// The one mediation network behind the ad facades.
class IMediationService : public Toolkin::IAsyncInitialize,
                          public IBannerAdHandler,
                          public IInterstitialAdHandler,
                          public IRewardedVideoAdHandler {
public:
    /// Initialization completed with Initialized.
    virtual bool Ready() const = 0;
    virtual void Initialize() = 0;
    /// Opens the network's own mediation debugger.
    virtual void OpenDebugMenu() = 0;
    virtual const IMediationServiceConfig& ServiceConfig() = 0;
    /// The type name the module logs.
    virtual std::string TypeName() const = 0;
};

}  // namespace BrenmoorGames::TovaloModule
