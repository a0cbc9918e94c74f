/*
 * Raises the ten events of one full-screen ad again on another, with an optional step of the
 * owner's before each. Connect wraps that step once and gives each handler a share of it, so the
 * step lives until the last handler is gone. The handlers refer to `to` without owning it, so it
 * must not go away while `from` can still raise events.
 */
#include "sdk/ads/strategies/FullScreenAdRelay.h"

#include <memory>

namespace BrenmoorGames::TovaloModule {

const char* ToString(FullScreenAdEvent event) {
    switch (event) {
        case FullScreenAdEvent::FailedToLoad: return "FailedToLoad";
        case FullScreenAdEvent::Loaded: return "Loaded";
        case FullScreenAdEvent::LoadedStatusChanged: return "LoadedStatusChanged";
        case FullScreenAdEvent::Shown: return "Shown";
        case FullScreenAdEvent::FailedToShow: return "FailedToShow";
        case FullScreenAdEvent::Closed: return "Closed";
        case FullScreenAdEvent::Clicked: return "Clicked";
        case FullScreenAdEvent::AdDataObtained: return "AdDataObtained";
        case FullScreenAdEvent::RevenueDataObtained: return "RevenueDataObtained";
        case FullScreenAdEvent::ErrorDataObtained: return "ErrorDataObtained";
    }
    // Reached for a value outside the enum. The switch has no default, so compilers can warn when
    // a new enumerator is left out.
    return "";
}

void FullScreenAdRelay::Connect(IAdFullScreen& from, IAdFullScreen& to, engine::DelegateKey key, Before before) {
    // One copy shared by the ten handlers.
    auto step = std::make_shared<const Before>(std::move(before));
    // Calling an empty std::function throws, so a Connect without `before` depends on this test.
    auto first = [step](FullScreenAdEvent event) {
        if (*step) (*step)(event);
    };
    using E = FullScreenAdEvent;
    from.FailedToLoad.Add(key, [&to, first] {
        first(E::FailedToLoad);
        to.FailedToLoad.Invoke();
    });
    from.Loaded.Add(key, [&to, first] {
        first(E::Loaded);
        to.Loaded.Invoke();
    });
    from.LoadedStatusChanged.Add(key, [&to, first] {
        first(E::LoadedStatusChanged);
        to.LoadedStatusChanged.Invoke();
    });
    from.Shown.Add(key, [&to, first] {
        first(E::Shown);
        to.Shown.Invoke();
    });
    from.FailedToShow.Add(key, [&to, first] {
        first(E::FailedToShow);
        to.FailedToShow.Invoke();
    });
    // The step learns the kind of event but not its arguments; `result` goes to the listeners of
    // `to` alone. A reload started by the step is therefore requested before they hear of the
    // close.
    from.Closed.Add(key, [&to, first](bool result) {
        first(E::Closed);
        to.Closed.Invoke(result);
    });
    from.Clicked.Add(key, [&to, first] {
        first(E::Clicked);
        to.Clicked.Invoke();
    });
    from.AdDataObtained.Add(key, [&to, first](AdData ad) {
        first(E::AdDataObtained);
        to.AdDataObtained.Invoke(std::move(ad));
    });
    from.RevenueDataObtained.Add(key, [&to, first](AdData ad, AdRevenueData revenue) {
        first(E::RevenueDataObtained);
        to.RevenueDataObtained.Invoke(std::move(ad), std::move(revenue));
    });
    from.ErrorDataObtained.Add(key, [&to, first](AdData ad, AdErrorData error) {
        first(E::ErrorDataObtained);
        to.ErrorDataObtained.Invoke(std::move(ad), std::move(error));
    });
}

}  // namespace BrenmoorGames::TovaloModule
