#include "sdk/ads/BannerAd.h"

#include "sdk/ads/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

IAdPartialScreen* BannerAd::Ad() const {
    IMediationService* service = Tovalo::Service();
    return service ? service->Banner() : nullptr;
}

}  // namespace BrenmoorGames::TovaloModule
