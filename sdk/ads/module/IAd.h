#pragma once
// The contracts every ad object implements: the five facades and each ad object of a
// mediation service. Events are raised on the main thread. Records travel as shared
// objects: a listener holding one sees later writes to it (the revenue of the impression)
// until the ad object replaces it at its next load.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/module/AdDTO.h"
#include "sdk/ads/module/AdErrorDTO.h"
#include "sdk/ads/module/AdRevenueDTO.h"

namespace BrenmoorGames::TovaloModule {

using AdData = std::shared_ptr<AdDTO>;
using AdRevenueData = std::shared_ptr<AdRevenueDTO>;
using AdErrorData = std::shared_ptr<AdErrorDTO>;
/// The placement handed to the network; none is a show without one.
using AdTag = std::optional<std::string>;

class IAd {
public:
    virtual ~IAd() = default;

    engine::Event<> FailedToLoad;
    engine::Event<> Loaded;
    /// Raised when a load request went out and again right after Loaded.
    engine::Event<> LoadedStatusChanged;
    engine::Event<> Shown;
    engine::Event<> Clicked;
    engine::Event<AdData> AdDataObtained;
    engine::Event<AdData, AdRevenueData> RevenueDataObtained;
    /// A load or display failed, or a revenue report came twice.
    engine::Event<AdData, AdErrorData> ErrorDataObtained;

    /// The format can be used at all.
    virtual bool Enabled() const = 0;
    /// An ad can be shown now.
    virtual bool IsLoaded() const = 0;
    virtual bool IsLoading() const = 0;
    virtual bool IsShowing() const = 0;
    /// Subscribes to the layer below; once.
    virtual void Initialize() = 0;
    virtual void Load() = 0;
    virtual void Show(const AdTag& adTag) = 0;
};

class IAdFullScreen : public IAd {
public:
    engine::Event<> FailedToShow;
    /// Rewarded videos: whether the reward was earned; interstitial and app open: always true.
    engine::Event<bool> Closed;
};

class IAdPartialScreen : public IAd {
public:
    engine::Event<> Hidden;
    engine::Event<> Destroyed;

    virtual bool IsDestroyed() const = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

/// Ad objects whose loading the fast banner may hold back: a load asked while blocked is
/// remembered and carried out at UnblockLoad, however many were asked.
class IApplovinAd {
public:
    virtual ~IApplovinAd() = default;
    virtual void BlockLoad() = 0;
    virtual void UnblockLoad() = 0;
};

}  // namespace BrenmoorGames::TovaloModule
