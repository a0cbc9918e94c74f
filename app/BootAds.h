#pragma once
#include "app/IAppOpenAd.h"
#include "app/IFullScreenAdEvents.h"

namespace app {

/// The ad facades the boot talks to; each may be absent (the ad module is not part of the
/// app, or the format is not offered). Not owned.
struct BootAds {
    IAppOpenAd* appOpen = nullptr;
    IFullScreenAdEvents* interstitial = nullptr;
    IFullScreenAdEvents* rewardedVideo = nullptr;
};

}  // namespace app
