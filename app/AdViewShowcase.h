#pragma once
// Testers' look at the banner and the MREC at a window (`--show-ad-views`): once the ad
// module is ready the banner is shown and the MREC loaded and shown in the middle, whatever
// the configuration says about showing them.
namespace engine {
class World;
}

namespace app {

void ShowAdViewsWhenReady(engine::World& world);

}  // namespace app
