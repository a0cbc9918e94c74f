/*
 * Puts one full-screen strategy behind a fixed front: calls go down to current_, and its events
 * come back up through the relay that the constructor connects. Load first passes loadGate_; a
 * request turned away there is made good by UnblockLoad.
 */
#include "sdk/ads/strategies/BusinessFullScreenAd.h"

#include <fmt/format.h>

#include "sdk/ads/strategies/FullScreenAdRelay.h"
#include "sdk/ads/strategies/MultiFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

BusinessFullScreenAd::BusinessFullScreenAd(std::unique_ptr<IAdFullScreen> current, std::string currentName,
                                           Utilities::ILog& log, const BusinessAdTexts& texts)
    : current_(std::move(current)), currentName_(std::move(currentName)), log_(log), texts_(texts) {
    Line(Multi() ? texts_.selectMulti : texts_.selectDefault);
    Forward();
}

BusinessFullScreenAd::~BusinessFullScreenAd() = default;

UnitFullScreenAd* BusinessFullScreenAd::SingleUnit() { return dynamic_cast<UnitFullScreenAd*>(current_.get()); }

// Defined here because dynamic_cast needs the complete type, which the header only forward
// declares.
MultiFullScreenAd* BusinessFullScreenAd::Multi() { return dynamic_cast<MultiFullScreenAd*>(current_.get()); }

// The text is a run-time format string, so a literal brace in it has to be doubled.
void BusinessFullScreenAd::Line(const char* text) const {
    if (*text) log_.Debug(fmt::format(fmt::runtime(text), currentName_));
}

void BusinessFullScreenAd::Forward() {
    // The strategy lives as long as this object, so plain handlers are enough.
    FullScreenAdRelay::Connect(*current_, *this, engine::DelegateKey::Named(this), [this](FullScreenAdEvent event) {
        if (event == FullScreenAdEvent::FailedToLoad) Line(texts_.onFailedToLoad);
        if (event == FullScreenAdEvent::Loaded) Line(texts_.onLoaded);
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

// The block stops at this object: the strategy is not told, so what is held back are requests made
// through Load here.
void BusinessFullScreenAd::BlockLoad() {
    Line(texts_.block);
    loadGate_.Block();
}

void BusinessFullScreenAd::UnblockLoad() {
    // The gate has to be open before Load runs below, or the request would be turned away again.
    const bool asked = loadGate_.Unblock();
    Line(texts_.unblock);
    if (!asked) return;
    Line(texts_.loadAfterUnblock);
    Load();
}

}  // namespace BrenmoorGames::TovaloModule
