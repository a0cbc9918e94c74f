#pragma once
#include "engine/core/Event.h"

namespace app {

/// The events of a full-screen ad facade (interstitial, rewarded video) the boot follows
/// to know whether such an ad is on screen.
class IFullScreenAdEvents {
public:
    virtual ~IFullScreenAdEvents() = default;
    virtual engine::Event<>& Shown() = 0;
    /// The flag says whether a reward was earned.
    virtual engine::Event<bool>& Closed() = 0;
};

}  // namespace app
