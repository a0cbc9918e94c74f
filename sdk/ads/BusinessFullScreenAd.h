#pragma once
// The strategy selector of a full-screen format: holds the strategy that serves the format
// for the whole process and passes every operation and event through, adding load blocking
// of its own. Until the multi-unit strategy exists, the single unit of the main id serves;
// a configured fast unit is reported. BusinessInterstitialAd and BusinessRewardedVideoAd
// differ only in their texts and their unit type.
#include <memory>
#include <string>

#include "sdk/ads/IAd.h"
#include "sdk/ads/UnitFullScreenAd.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::TovaloModule {

/// The debug lines of one selector family; "{0}" is the current strategy's text form, and an
/// empty text is not logged.
struct BusinessAdTexts {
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
    /// `fastUnitId` (trimmed) non-empty: the fast unit is reported, the main one serves.
    BusinessFullScreenAd(std::unique_ptr<UnitFullScreenAd> unit, std::string currentName, const std::string& fastUnitId,
                         Utilities::ILog& log, const BusinessAdTexts& texts);
    ~BusinessFullScreenAd() override;

    /// The strategy serving the format.
    UnitFullScreenAd& Current() { return *current_; }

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

    std::unique_ptr<UnitFullScreenAd> current_;
    std::string currentName_;
    Utilities::ILog& log_;
    const BusinessAdTexts& texts_;
    bool blocked_ = false;
    bool loadRequested_ = false;
};

}  // namespace BrenmoorGames::TovaloModule
