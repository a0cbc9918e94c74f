/*
 * Wraps the one strategy that serves a full-screen format: operations go down to it, and its
 * events come back up through handlers registered in the constructor. Loads must first pass a
 * gate; one refused while blocked is remembered there and carried out on unblocking. Each step can
 * write a debug line from the text table the subclass supplies.
 */
#include "sdk/ads/BusinessFullScreenAd.h"

#include <fmt/format.h>

#include "sdk/ads/MultiFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

BusinessFullScreenAd::BusinessFullScreenAd(std::unique_ptr<IAdFullScreen> current, std::string currentName,
                                           Utilities::ILog& log, const BusinessAdTexts& texts)
    : current_(std::move(current)), currentName_(std::move(currentName)), log_(log), texts_(texts) {
    // The initialiser list has already filled current_, so the cast inspects the real strategy.
    // The result only chooses the text; forwarding is the same for both.
    Line(Multi() ? texts_.selectMulti : texts_.selectDefault);
    Forward();
}

BusinessFullScreenAd::~BusinessFullScreenAd() = default;

// Null when the current strategy is of another kind, so callers must check.
UnitFullScreenAd* BusinessFullScreenAd::SingleUnit() { return dynamic_cast<UnitFullScreenAd*>(current_.get()); }

MultiFullScreenAd* BusinessFullScreenAd::Multi() { return dynamic_cast<MultiFullScreenAd*>(current_.get()); }

void BusinessFullScreenAd::Line(const char* text) const {
    // The text is known only at run time, hence fmt::runtime. With "Load request for ad {0}" and
    // the name UnitRewardedVideoAd the line ends in "ad UnitRewardedVideoAd"; a text without "{0}"
    // ignores the name.
    if (*text) log_.Debug(fmt::format(fmt::runtime(text), currentName_));
}

void BusinessFullScreenAd::Forward() {
    // The strategy lives as long as this object, so plain handlers are enough.
    const auto key = engine::DelegateKey::Named(this);
    IAdFullScreen& from = *current_;
    from.FailedToLoad.Add(key, [this] {
        Line(texts_.onFailedToLoad);
        FailedToLoad.Invoke();
    });
    from.Loaded.Add(key, [this] {
        Line(texts_.onLoaded);
        Loaded.Invoke();
    });
    from.LoadedStatusChanged.Add(key, [this] { LoadedStatusChanged.Invoke(); });
    from.Shown.Add(key, [this] { Shown.Invoke(); });
    from.Clicked.Add(key, [this] { Clicked.Invoke(); });
    from.FailedToShow.Add(key, [this] { FailedToShow.Invoke(); });
    from.Closed.Add(key, [this](bool result) { Closed.Invoke(result); });
    from.AdDataObtained.Add(key, [this](AdData ad) { AdDataObtained.Invoke(std::move(ad)); });
    from.RevenueDataObtained.Add(key, [this](AdData ad, AdRevenueData revenue) {
        RevenueDataObtained.Invoke(std::move(ad), std::move(revenue));
    });
    from.ErrorDataObtained.Add(key, [this](AdData ad, AdErrorData error) {
        ErrorDataObtained.Invoke(std::move(ad), std::move(error));
    });
}

void BusinessFullScreenAd::Initialize() {
    Line(texts_.initialize);
    current_->Initialize();
}

void BusinessFullScreenAd::Load() {
    if (!loadGate_.Admit()) return Line(texts_.loadBlocked);
    Line(texts_.load);
    current_->Load();
}

void BusinessFullScreenAd::Show(const AdTag& adTag) {
    Line(texts_.show);
    current_->Show(adTag);
}

void BusinessFullScreenAd::BlockLoad() {
    Line(texts_.block);
    loadGate_.Block();
}

void BusinessFullScreenAd::UnblockLoad() {
    // The gate has to open before the Load below, which passes through Admit like any other load.
    const bool asked = loadGate_.Unblock();
    Line(texts_.unblock);
    if (!asked) return;
    Line(texts_.loadAfterUnblock);
    Load();
}

}  // namespace BrenmoorGames::TovaloModule
