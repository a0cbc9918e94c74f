#pragma once
// A full-screen facade with a persisted show cap (interstitial, app open): the first-session
// cap at initialization, the cap after each close when reloading after close is on, and
// the show-failure handling that tells a capped show from a failed one.
#include "engine/core/Event.h"
#include "sdk/ads/module/FullScreenAdFacade.h"
#include "sdk/ads/module/ShowCap.h"

namespace BrenmoorGames::TovaloModule {

/// The cap's configuration and texts of one facade.
struct CapRules {
    const char* storeKey;                  // "InterstitialAdNextShowTime"
    int TovaloConfig::*firstShowCap;       // seconds, while FirstSession
    int TovaloConfig::*showCap;            // seconds after each close
    bool TovaloConfig::*autoLoadAfterClose;
    const char* cappedMessage;             // "Won't show interstitial. Wait {0} seconds..."
    bool cappedIsError;                    // logged at error level rather than warning
    const char* reloadAfterClose;          // the debug line before the reload after close
};

class CappedFullScreenAdFacade : public FullScreenAdFacade {
public:
    CappedFullScreenAdFacade(const FacadeTexts& texts, const CapRules& rules)
        : FullScreenAdFacade(texts), rules_(rules), cap_(rules.storeKey) {}

    /// A show was refused or failed while the cap runs.
    engine::Event<> Capped;

    AdClock::Time NextShowTime() const { return cap_.NextShowTime(); }
    void SetNextShowTime(AdClock::Time time) const { cap_.SetNextShowTime(time); }
    double Cooldown() const { return cap_.Cooldown(); }
    bool IsCapped() const { return cap_.IsCapped(); }

protected:
    void AfterSubscribed() override;
    void OnAdClosed(bool result) override;
    void OnAdFailedToShow() override;

private:
    const CapRules& rules_;
    ShowCap cap_;
};

}  // namespace BrenmoorGames::TovaloModule
