#pragma once
// What the banner and MREC facades share: the enable and state checks with their info
// lines, the hand-through of the service's ad object and its events, retry with exponential
// back-off after a failed load, and the hand-off of every record to the revenue reporting.
// Main thread.
#include <string>

#include "engine/time/Routine.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/module/IAdRevenueReporting.h"
#include "sdk/ads/module/TovaloConfig.h"

namespace BrenmoorGames::TovaloModule {

class PartialScreenAdFacade : public IAdPartialScreen {
public:
    /// `name` starts the facade's lines ("Banner", "Mrec").
    explicit PartialScreenAdFacade(const char* name) : name_(name) {}

    /// The module is ready and the service has an enabled ad object for the format.
    bool Enabled() const override;
    bool IsLoaded() const override { return Ad() && Ad()->IsLoaded(); }
    bool IsLoading() const override { return Ad() && Ad()->IsLoading(); }
    bool IsShowing() const override { return Ad() && Ad()->IsShowing(); }
    bool IsDestroyed() const override { return Ad() && Ad()->IsDestroyed(); }
    void Initialize() override;
    void Load() override;
    /// Shows whether or not an ad has loaded yet: the view fills where it stands.
    void Show(const AdTag& adTag) override;
    void Hide() override;
    void Destroy() override;

    /// Failed loads while online since the last successful one.
    int RetryAttempt() const { return retryAttempt_; }

protected:
    /// The service's ad object of the format; null without one.
    virtual IAdPartialScreen* Ad() const = 0;
    virtual RevenueRules Rules(const TovaloConfig& config) const = 0;
    /// After Loaded was raised.
    virtual void AfterLoaded() {}

    /// The module's configuration, or its defaults without one.
    static const TovaloConfig& Settings();

private:
    void Say(const char* what) const;
    void OnAdLoaded();
    void OnAdFailedToLoad();
    engine::Routine LoadAfter(int seconds);

    const char* name_;
    int retryAttempt_ = 0;
};

}  // namespace BrenmoorGames::TovaloModule
