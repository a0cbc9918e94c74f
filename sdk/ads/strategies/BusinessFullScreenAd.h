#pragma once
// The strategy selector of a full-screen format: holds the strategy that serves the format
// for the whole process and passes every operation and event through, adding load blocking
// of its own: the multi-unit strategy when a fast unit is configured, else the single unit
// of the main id. BusinessInterstitialAd and BusinessRewardedVideoAd differ only in their
// texts and their strategies.
#include <memory>
#include <string>

#include "sdk/ads/module/IAd.h"
#include "sdk/ads/units/LoadGate.h"
#include "sdk/ads/units/UnitFullScreenAd.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::TovaloModule {

class MultiFullScreenAd;

/// The debug lines of one selector family; "{0}" is the current strategy's text form, and an
/// empty text is not logged.
struct BusinessAdTexts {
    const char* selectMulti;
    const char* selectDefault;
    const char* initialize;
    const char* loadBlocked;
    const char* load;
    const char* show;
    const char* block;
    const char* unblock;
    const char* loadAfterUnblock;
    const char* onFailedToLoad;
    const char* onLoaded;
};

class BusinessFullScreenAd : public IAdFullScreen, public IApplovinAd {
public:
    /// `current` is a single unit or the multi-unit strategy; `currentName` its text form.
    BusinessFullScreenAd(std::unique_ptr<IAdFullScreen> current, std::string currentName, Utilities::ILog& log,
                         const BusinessAdTexts& texts);
    ~BusinessFullScreenAd() override;

    /// The strategy serving the format.
    IAdFullScreen& Current() { return *current_; }
    /// The strategy when it is a single unit, else null.
    UnitFullScreenAd* SingleUnit();
    /// The strategy when it is the multi-unit one, else null.
    MultiFullScreenAd* Multi();

    bool Enabled() const override { return current_->Enabled(); }
    bool IsLoaded() const override { return current_->IsLoaded(); }
    bool IsLoading() const override { return current_->IsLoading(); }
    bool IsShowing() const override { return current_->IsShowing(); }
    void Initialize() override;
    void Load() override;
    void Show(const AdTag& adTag) override;
    void BlockLoad() override;
    void UnblockLoad() override;

private:
    void Line(const char* text) const;
    void Forward();

    std::unique_ptr<IAdFullScreen> current_;
    std::string currentName_;
    Utilities::ILog& log_;
    const BusinessAdTexts& texts_;
    LoadGate loadGate_;
};

}  // namespace BrenmoorGames::TovaloModule
