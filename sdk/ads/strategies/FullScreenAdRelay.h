#pragma once
// Passing the ten events of a full-screen ad object on to the object that stands for it (the
// business ad for its strategy, the multi ad for its units), as AdViewRelay does for banners.
#include <functional>

#include "engine/core/Event.h"
#include "sdk/ads/module/IAd.h"

namespace BrenmoorGames::TovaloModule {

enum class FullScreenAdEvent {
    FailedToLoad,
    Loaded,
    LoadedStatusChanged,
    Shown,
    FailedToShow,
    Closed,
    Clicked,
    AdDataObtained,
    RevenueDataObtained,
    ErrorDataObtained,
};

/// "Loaded", "Closed", ...
const char* ToString(FullScreenAdEvent event);

struct FullScreenAdRelay {
    /// Runs before an event is raised again, as its owner's own step (a line, a reload).
    using Before = std::function<void(FullScreenAdEvent)>;

    /// Every event of `from` is raised again on `to`, under `key`; `before` first when given.
    static void Connect(IAdFullScreen& from, IAdFullScreen& to, engine::DelegateKey key, Before before = {});
};

}  // namespace BrenmoorGames::TovaloModule
