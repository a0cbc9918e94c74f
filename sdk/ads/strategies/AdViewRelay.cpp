/*
 * Raises the ten events of one banner object again on another, so listeners of the second need not
 * know which object does the work. Connect adds one handler per event under a single key and
 * Disconnect takes them off by that key, so the two lists must stay in step.
 */
#include "sdk/ads/strategies/AdViewRelay.h"

namespace BrenmoorGames::TovaloModule {

// The handlers hold a plain reference to `to`, so `to` must outlive them or be disconnected before
// it goes.
void AdViewRelay::Connect(IAdPartialScreen& from, IAdPartialScreen& to, engine::DelegateKey key) {
    from.Loaded.Add(key, [&to] { to.Loaded.Invoke(); });
    from.FailedToLoad.Add(key, [&to] { to.FailedToLoad.Invoke(); });
    from.LoadedStatusChanged.Add(key, [&to] { to.LoadedStatusChanged.Invoke(); });
    from.Shown.Add(key, [&to] { to.Shown.Invoke(); });
    from.Hidden.Add(key, [&to] { to.Hidden.Invoke(); });
    from.Destroyed.Add(key, [&to] { to.Destroyed.Invoke(); });
    from.Clicked.Add(key, [&to] { to.Clicked.Invoke(); });
    from.AdDataObtained.Add(key, [&to](AdData ad) { to.AdDataObtained.Invoke(std::move(ad)); });
    from.RevenueDataObtained.Add(key, [&to](AdData ad, AdRevenueData revenue) {
        to.RevenueDataObtained.Invoke(std::move(ad), std::move(revenue));
    });
    from.ErrorDataObtained.Add(key, [&to](AdData ad, AdErrorData error) {
        to.ErrorDataObtained.Invoke(std::move(ad), std::move(error));
    });
}

void AdViewRelay::Disconnect(IAdPartialScreen& from, engine::DelegateKey key) {
    from.Loaded.Remove(key);
    from.FailedToLoad.Remove(key);
    from.LoadedStatusChanged.Remove(key);
    from.Shown.Remove(key);
    from.Hidden.Remove(key);
    from.Destroyed.Remove(key);
    from.Clicked.Remove(key);
    from.AdDataObtained.Remove(key);
    from.RevenueDataObtained.Remove(key);
    from.ErrorDataObtained.Remove(key);
}

}  // namespace BrenmoorGames::TovaloModule
