/*
 * Creates one banner view from the shared configuration and logs what happens to it, on top of the
 * state kept by AdViewUnit. StartLoad checks the id, opens new records and calls Create, which has
 * BannerLayout plan the place and then applies width, colour and custom data to the new view. The
 * logging overrides turn operations and callbacks into prefixed lines.
 */
#include "sdk/ads/units/UnitBannerAd.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "sdk/ads/units/BannerLayout.h"

namespace BrenmoorGames::TovaloModule {

UnitBannerAd::UnitBannerAd(MediationSdk& sdk, Utilities::ILog& log, const ApplovinMediationServiceConfig& config,
                           const std::string& bannerUnitId)
    : AdViewUnit(sdk, log, AdViewFormat::Banner, bannerUnitId), config_(config) {}

void UnitBannerAd::Initialize() {
    // Logged before the check, so repeated attempts show up in the log as well. The std::string is
    // needed because two char pointers cannot be added.
    Log().Info(kPrefix + std::string("Attempt to initialize banner: ") + AdUnitId());
    if (Initialized()) return;
    Log().Info(kPrefix + std::string("Initializing banner: ") + AdUnitId());
    SubscribeCallbacks(true);
}

void UnitBannerAd::StartLoad() {
    if (AdUnitId().empty()) return Log().Info(kPrefix + std::string("Banner ID is invalid (") + AdUnitId() + ")");
    NewRecords("BANNER");
    // Marked before Create, because creating the view already starts the load.
    MarkLoading();
    Create();
}

void UnitBannerAd::Create() {
    const std::string& id = AdUnitId();
    Log().Info(kPrefix + std::string("Will create and load banner: ") + id);
    MediationSdk& sdk = Sdk();
    // The desktop window has no cut-outs: its safe area is the whole screen. The game's
    // layout units stand for the device's pixels, whatever size the window is.
    const engine::Vec2 screen = engine::Canvas::LayoutSize(engine::World::Current());
    // Placement and offset are read from the configuration at each creation, so a change applies
    // to the next view. Plan calls the height function before it returns, so capturing the SDK by
    // reference is enough.
    const BannerLayout layout = BannerLayout::Plan(
        config_.BannerPlacement(), config_.BannerVerticalOffset(), {sdk.ScreenDensity(), screen.x, screen.y},
        [&sdk](float width) { return sdk.AdaptiveBannerHeight(width); });
    // Problems are reported but do not stop the banner; the layout already holds the replacement
    // values.
    for (const std::string& problem : layout.problems) Log().Error(kPrefix + problem);
    if (layout.atPoint) {
        // The coordinates are points with y counted from the top, and the width is set separately
        // so that the banner spans the screen as planned.
        sdk.CreateBanner(id, layout.x, layout.y);
        sdk.SetWidth(AdViewFormat::Banner, id, layout.widthPoints);
    } else {
        sdk.CreateBanner(id, layout.position);
    }
    // Only switching off is passed on; otherwise the SDK's own setting is left alone.
    if (!config_.AdaptiveBanner) sdk.SetExtraParameter(AdViewFormat::Banner, id, "adaptive_banner", "false");
    sdk.SetBackgroundColor(AdViewFormat::Banner, id, config_.BannerBackgroundColor);
    sdk.SetCustomData(AdViewFormat::Banner, id, CustomDataJson());
    Log().Info(kPrefix + std::string("Created banner, loading: ") + id);
}

void UnitBannerAd::LogOperation(Operation operation) {
    // Destroy is the starting value and the other operations replace it, so a newly added
    // Operation would be logged as a destroy until it gets its own line.
    const char* line = "Destroy banner: ";
    if (operation == Operation::Show) line = "Attempt to show banner: ";
    if (operation == Operation::Hide) line = "Hide banner: ";
    Log().Info(kPrefix + std::string(line) + AdUnitId());
}

void UnitBannerAd::LogCallback(Callback callback, const std::string& detail) {
    const std::string& id = AdUnitId();
    // Failed loads are logged as information here, not as errors as the MREC unit does.
    switch (callback) {
        case Callback::Loaded:
            Log().Info(kPrefix + std::string("OnBannerAdLoaded: ") + id);
            Log().Info(detail);
            break;
        case Callback::LoadFailed:
            Log().Info(kPrefix + std::string("OnBannerAdLoadFailed: ") + id);
            Log().Info(detail);
            break;
        case Callback::Clicked: Log().Info(kPrefix + std::string("OnBannerAdClicked: ") + id); break;
        case Callback::RevenuePaid: Log().Info(kPrefix + std::string("OnBannerAdRevenuePaid: ") + id); break;
        case Callback::Expanded: engine::LogInfo("", kPrefix + std::string("OnBannerAdExpanded: ") + id); break;
        case Callback::Collapsed: Log().Info(kPrefix + std::string("OnBannerAdCollapsed: ") + id); break;
    }
}

}  // namespace BrenmoorGames::TovaloModule
