#pragma once
// What the interstitial, rewarded-video and app-open facades share: the enable check, the
// hand-through of the service's ad object and its events, retry with exponential back-off
// after a failed load, hiding the banner while the ad is up, and the hand-off of every
// record to the revenue reporting. Main thread.
#include "engine/time/Routine.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/module/IAdRevenueReporting.h"
#include "sdk/ads/module/TovaloConfig.h"

namespace BrenmoorGames::TovaloModule {

/// The info lines of one facade.
struct FacadeTexts {
    const char* disabled;        // "Interstitial is disabled"
    const char* alreadyLoaded;   // "Interstitial is already loaded"
    const char* alreadyShowing;  // "Interstitial is already showing"
    const char* retryName;       // "InterstitialAd"
};

class FullScreenAdFacade : public IAdFullScreen {
public:
    /// The longest wait between retries is 2^kMaxBackOffExponent seconds.
    static constexpr int kMaxBackOffExponent = 6;
    /// Seconds before the retry after the `attempt`-th failure in a row (1-based).
    static int BackOffSeconds(int attempt);

    explicit FullScreenAdFacade(const FacadeTexts& texts) : texts_(texts) {}

    /// The module is ready and the service has an enabled ad object for the format.
    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    void Initialize() override;
    void Load() override;

    /// Failed loads while online since the last successful one.
    int RetryAttempt() const { return retryAttempt_; }
    bool WillHideBannerOnShown() const { return willHideBannerOnShown_; }

protected:
    /// The service's ad object of the format; null without one.
    virtual IAdFullScreen* Ad() const = 0;
    virtual RevenueRules Rules(const TovaloConfig& config) const = 0;
    virtual void OnAdClosed(bool result) = 0;
    virtual void OnAdFailedToShow() = 0;
    /// After the first-session cap (interstitial and app open).
    virtual void AfterSubscribed() {}
    /// The app-open facade neither hides the banner nor raises AdDataObtained.
    virtual bool HidesBanner() const { return true; }
    virtual bool RaisesAdData() const { return true; }

    const FacadeTexts& Texts() const { return texts_; }
    /// The module's configuration, or its defaults without one.
    static const TovaloConfig& Settings();
    /// The banner comes back when this ad hid it.
    void RestoreBanner();
    /// A full-screen ad of another format is on screen.
    bool AnotherFullScreenAdShowing() const;

private:
    void Subscribe(IAdFullScreen& ad);
    void OnAdLoaded();
    void OnAdFailedToLoad();
    void OnAdShown();
    void OnAdDataObtained(AdData ad);
    void OnErrorDataObtained(AdData ad, AdErrorData error);
    void OnRevenueDataObtained(AdData ad, AdRevenueData revenue);
    engine::Routine LoadAfter(int seconds);

    const FacadeTexts& texts_;
    int retryAttempt_ = 0;
    bool willHideBannerOnShown_ = false;
};

}  // namespace BrenmoorGames::TovaloModule
