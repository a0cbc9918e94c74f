#pragma once
// What the banner and MREC facades share: the enable check and the hand-through of the
// service's ad object and its events. Their own policy (automatic show after load, banner
// reloads) belongs to the banner strategy and is not here yet. Main thread.
#include "sdk/ads/IAd.h"

namespace BrenmoorGames::TovaloModule {

class PartialScreenAdFacade : public IAdPartialScreen {
public:
    /// `name` starts the facade's lines ("Banner", "Mrec").
    explicit PartialScreenAdFacade(const char* name) : name_(name) {}

    bool Enabled() const override;
    bool IsLoaded() const override { return Ad() && Ad()->IsLoaded(); }
    bool IsLoading() const override { return Ad() && Ad()->IsLoading(); }
    bool IsShowing() const override { return Ad() && Ad()->IsShowing(); }
    bool IsDestroyed() const override { return Ad() && Ad()->IsDestroyed(); }
    void Initialize() override;
    void Load() override;
    void Show(const AdTag& adTag) override;
    void Hide() override;
    void Destroy() override;

    /// Failed loads while online since the last successful one.
    int RetryAttempt() const { return retryAttempt_; }

protected:
    virtual IAdPartialScreen* Ad() const = 0;

private:
    void Disabled() const;

    const char* name_;
    int retryAttempt_ = 0;
};

}  // namespace BrenmoorGames::TovaloModule
