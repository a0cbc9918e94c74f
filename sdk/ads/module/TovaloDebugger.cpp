/*
 * Fills the module's debug page with read-only settings, live states, the last ad and revenue
 * records, and buttons that act on the facades. The tables kDebuggedSettings, kDebuggedAdData and
 * kPages say what is shown, and the Add methods walk them, so that one code path serves all five
 * formats. SubscribeToRecords keeps the newest records of each format in records_, where the
 * record views find them. The views hold functions, not values, and so show the state at the
 * moment they are read. Priorities are dealt out in blocks of 100 per format.
 */
#include "sdk/ads/module/TovaloDebugger.h"

#include <algorithm>
#include <climits>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "sdk/ads/module/ShowCap.h"
#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {
namespace {

using DebuggedRecords = TovaloDebugger::LastRecords;

// A configuration value shown read-only; its name is the field's.
struct DebuggedSetting {
    const char* name;
    // A pointer to member instead of a value, so the view reads the configuration in force at that
    // time. A setting of another type needs a further alternative here.
    std::variant<bool TovaloConfig::*, int TovaloConfig::*> field;
    int priority;
};

// The hundreds of a priority pick the block: 201 to 204 are interstitial settings, placed before
// that format's states, which count up from 206. The 600s belong to no single format. New numbers
// have to fit between these runs.
constexpr DebuggedSetting kDebuggedSettings[] = {
    {"CumulativeEcpmEvents", &TovaloConfig::CumulativeEcpmEvents, 608},
    {"MaxEcpmThreshold", &TovaloConfig::MaxEcpmThreshold, 609},
    {"SendEcpmEventsToAdjust", &TovaloConfig::SendEcpmEventsToAdjust, 611},
    {"SendAdRevenueEventsToAdjust", &TovaloConfig::SendAdRevenueEventsToAdjust, 612},
    {"SendEcpmEventsToFirebase", &TovaloConfig::SendEcpmEventsToFirebase, 613},
    {"SendAdRevenueEventsToFirebase", &TovaloConfig::SendAdRevenueEventsToFirebase, 614},
    {"OpenMediationDebuggerOnTestDevices", &TovaloConfig::OpenMediationDebuggerOnTestDevices, 617},
    {"AutoLoadBannerAfterInit", &TovaloConfig::AutoLoadBannerAfterInit, 101},
    {"AutoShowBannerAfterLoad", &TovaloConfig::AutoShowBannerAfterLoad, 102},
    {"AutoLoadInterstitialAfterInit", &TovaloConfig::AutoLoadInterstitialAfterInit, 201},
    {"AutoLoadInterstitialAfterClose", &TovaloConfig::AutoLoadInterstitialAfterClose, 202},
    {"FirstInterstitialShowCap", &TovaloConfig::FirstInterstitialShowCap, 203},
    {"InterstitialShowCap", &TovaloConfig::InterstitialShowCap, 204},
    {"AutoLoadRewardedVideoAfterInit", &TovaloConfig::AutoLoadRewardedVideoAfterInit, 301},
    {"AutoLoadRewardedVideoAfterClose", &TovaloConfig::AutoLoadRewardedVideoAfterClose, 302},
    {"AutoLoadAppOpenAfterInit", &TovaloConfig::AutoLoadAppOpenAfterInit, 402},
    {"AutoLoadAppOpenAfterClose", &TovaloConfig::AutoLoadAppOpenAfterClose, 403},
    {"FirstAppOpenShowCap", &TovaloConfig::FirstAppOpenShowCap, 404},
    {"AppOpenShowCap", &TovaloConfig::AppOpenShowCap, 405},
    {"AutoLoadMrecAfterInit", &TovaloConfig::AutoLoadMrecAfterInit, 501},
};

// Numbers as the invariant culture writes them: shortest round trip, a point for decimals.
template <class T>
std::string DebuggedNumber(T value) {
    return fmt::format("{}", value);
}

// The nine views of a format's last records, in priority order; a missing record shows nothing.
struct DebuggedAdData {
    const char* name;
    std::string (*read)(const DebuggedRecords&);
};

// The order counts: AddAdData numbers the views one by one from base + 40, so the nine fill 140 to
// 148 for the banner and end just before its threshold lists at 149 and 150.
const DebuggedAdData kDebuggedAdData[] = {
    {"Source", [](const DebuggedRecords& r) { return r.ad ? r.ad->Source : std::string(); }},
    {"Revenue", [](const DebuggedRecords& r) { return r.revenue ? DebuggedNumber(r.revenue->Revenue()) : std::string(); }},
    {"LoadingDuration", [](const DebuggedRecords& r) { return r.ad ? DebuggedNumber(r.ad->LoadingDuration()) : std::string(); }},
    {"WaterfallLatency", [](const DebuggedRecords& r) { return r.ad ? DebuggedNumber(r.ad->WaterfallLatency) : std::string(); }},
    {"Id", [](const DebuggedRecords& r) { return r.ad ? r.ad->Id : std::string(); }},
    {"Tag", [](const DebuggedRecords& r) { return r.ad ? r.ad->Tag : std::string(); }},
    {"CreativeId", [](const DebuggedRecords& r) { return r.ad ? r.ad->CreativeId : std::string(); }},
    {"Ecpm", [](const DebuggedRecords& r) { return r.revenue ? DebuggedNumber(r.revenue->Ecpm()) : std::string(); }},
    {"EcpmInDollar", [](const DebuggedRecords& r) { return r.revenue ? DebuggedNumber(r.revenue->EcpmInDollar()) : std::string(); }},
};

// Without a configuration the views show the defaults. The static object lives to the end of the
// program, so the reference to it stays valid.
const TovaloConfig& DebuggedConfig() {
    static const TovaloConfig defaults;
    const TovaloConfig* config = Tovalo::Config();
    return config ? *config : defaults;
}

}  // namespace

// One row per format: name, prefix of most entry names, first priority of the block, priority of
// the first state, then the accessors and threshold lists. The capped accessor is set for
// interstitial and app open, the partial one for banner and MREC; a null pointer leaves the
// matching entries out. The accessors are functions, so building this table does not touch the
// module instance.
const std::array<TovaloDebugger::Page, TovaloDebugger::kFormatCount> TovaloDebugger::kPages{{
    {Format::Banner, "Banner", "Banner", 100, 103, [] () -> IAd& { return Tovalo::Banner(); },
     [] { return Tovalo::Banner().RetryAttempt(); }, nullptr,
     [] () -> IAdPartialScreen* { return &Tovalo::Banner(); }, &TovaloConfig::BannerEcpmEventThresholds,
     &TovaloConfig::BannerCumulativeRevenueEventThresholds},
    {Format::Interstitial, "Interstitial", "Interstitial", 200, 206, [] () -> IAd& { return Tovalo::Interstitial(); },
     [] { return Tovalo::Interstitial().RetryAttempt(); },
     [] () -> CappedFullScreenAdFacade* { return &Tovalo::Interstitial(); }, nullptr,
     &TovaloConfig::InterstitialEcpmEventThresholds, &TovaloConfig::InterstitialCumulativeRevenueEventThresholds},
    {Format::RewardedVideo, "RewardedVideo", "RewardedVideo", 300, 303, [] () -> IAd& { return Tovalo::RewardedVideo(); },
     [] { return Tovalo::RewardedVideo().RetryAttempt(); }, nullptr, nullptr,
     &TovaloConfig::RewardedVideoEcpmEventThresholds, &TovaloConfig::RewardedVideoCumulativeRevenueEventThresholds},
    {Format::AppOpen, "AppOpen", "", 400, 406, [] () -> IAd& { return Tovalo::AppOpen(); },
     [] { return Tovalo::AppOpen().RetryAttempt(); }, [] () -> CappedFullScreenAdFacade* { return &Tovalo::AppOpen(); },
     nullptr, &TovaloConfig::AppOpenEcpmEventThresholds, &TovaloConfig::AppOpenCumulativeRevenueEventThresholds},
    {Format::Mrec, "Mrec", "Mrec", 500, 503, [] () -> IAd& { return Tovalo::Mrec(); },
     [] { return Tovalo::Mrec().RetryAttempt(); }, nullptr, [] () -> IAdPartialScreen* { return &Tovalo::Mrec(); },
     &TovaloConfig::MrecEcpmEventThresholds, &TovaloConfig::MrecCumulativeRevenueEventThresholds},
}};

// No tag and an empty one are the same thing here: emptying the field resets it, so the show
// buttons pass an unset tag rather than an empty string.
void TovaloDebugger::SetTestTag(const std::string& tag) {
    if (tag.empty()) testTag_.reset();
    else testTag_ = tag;
}

void TovaloDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    // After the base's entries, whichever of them the configuration asks for.
    constexpr int kAfterBase = INT_MIN + 5;
    // The entry exists only if a service is registered by now; its value asks again at each
    // reading, so it follows the service's progress.
    if (IMediationService* service = Tovalo::Service())
        AddRequiredView(service->TypeName(), [] { return Tovalo::Service() && Tovalo::Service()->Ready(); }, kAfterBase);
    SubscribeToRecords();
}

void TovaloDebugger::SubscribeToRecords() {
    // The key is built from this object's address, so calling this twice replaces the handlers
    // instead of doubling them.
    const auto key = engine::DelegateKey::Named(this);
    for (const Page& page : kPages) {
        const auto index = static_cast<std::size_t>(page.format);
        IAd& ad = page.facade();
        // A rebuilt debugger has the same address: its predecessor's handlers go first.
        ad.AdDataObtained.Remove(key);
        ad.RevenueDataObtained.Remove(key);
        // The handler holds the records weakly: if an event comes after the debugger has let go of
        // them, the lock fails and nothing is written.
        ad.AdDataObtained.Add(key, [records = std::weak_ptr<Records>(records_), index](AdData data) {
            if (auto held = records.lock()) (*held)[index].ad = std::move(data);
        });
        // The banner and MREC facades raise no AdDataObtained: their ad record comes with the
        // revenue, copied since the banner rewrites it at every refresh.
        const bool adWithRevenue = page.partial != nullptr;
        ad.RevenueDataObtained.Add(key, [records = std::weak_ptr<Records>(records_), index, adWithRevenue](
                                            AdData data, AdRevenueData revenue) {
            auto held = records.lock();
            if (!held) return;
            (*held)[index].revenue = std::move(revenue);
            // Without an ad record in the event the copy is skipped, and the previous one stays on
            // view.
            if (adWithRevenue && data) (*held)[index].ad = std::make_shared<AdDTO>(*data);
        });
    }
}

void TovaloDebugger::InitializeOptionalParameters() {
    AddGeneralEntries();
    AddSettings();
    for (const Page& page : kPages) AddFormatEntries(page);
}

void TovaloDebugger::AddGeneralEntries() {
    AddOptionalButton("OpenDebugMenu", [] { Tovalo::OpenDebugMenu(); }, 1);
    // An unset tag is shown as empty text; writing goes through SetTestTag, so emptying the field
    // has the same effect as ClearTestTag.
    AddOptionalView("TestTag", [this] { return testTag_.value_or(std::string()); },
                    [this](const std::string& tag) { SetTestTag(tag); }, 600);
    AddOptionalButton("ClearTestTag", [this] { testTag_.reset(); }, 601);
    AddOptionalView("FirstSession", [] { return Tovalo::FirstSession(); }, 602);
}

void TovaloDebugger::AddSettings() {
    // std::visit picks the bool or the int member pointer, and the view captures a copy of it, so
    // it does not depend on the loop variable later.
    for (const DebuggedSetting& setting : kDebuggedSettings)
        std::visit([&](auto field) { AddOptionalView(setting.name, [field] { return DebuggedConfig().*field; }, setting.priority); },
                   setting.field);
}

void TovaloDebugger::AddFormatEntries(const Page& page) {
    const std::string prefix = page.prefix;
    AddOptionalView(std::string(page.name) + "RetryAttempt", page.retryAttempt, page.base);
    // Counts on through the states: the interstitial's run from 206 to 211, including the three
    // cap entries, and the banner's from 103 to 105, without them.
    int at = page.statesAt;
    IAd& (*facade)() = page.facade;
    AddOptionalView(prefix + "IsLoading", [facade] { return facade().IsLoading(); }, at++);
    AddOptionalView(prefix + "IsLoaded", [facade] { return facade().IsLoaded(); }, at++);
    AddOptionalView(prefix + "IsShowing", [facade] { return facade().IsShowing(); }, at++);
    if (auto* capped = page.capped) {
        AddOptionalView(prefix + "IsCapped", [capped] { return capped()->IsCapped(); }, at++);
        // A cap that has run out reads 0, never a negative wait.
        AddOptionalView(prefix + "Cooldown", [capped] { return std::max(0.0, capped()->Cooldown()); }, at++);
        AddOptionalView(prefix + "NextShowTime", [capped] { return ShowCap::Format(capped()->NextShowTime()); }, at++);
    }
    AddAdData(page);
    const std::string name = page.name;
    // Serves both threshold lists: the outer lambda takes the member pointer, the inner one joins
    // the list at each reading, so 100, 500 and 1000 show as "100,500,1000".
    const auto joined = [](TovaloConfig::Thresholds TovaloConfig::*list) {
        return [list] { return fmt::format("{}", fmt::join(DebuggedConfig().*list, ",")); };
    };
    AddOptionalView(name + "EcpmEventThresholds", joined(page.ecpmThresholds), page.base + 49);
    AddOptionalView(name + "CumulativeRevenueEventThresholds", joined(page.revenueThresholds), page.base + 50);
    AddButtons(page);
}

void TovaloDebugger::AddAdData(const Page& page) {
    int priority = page.base + 40;
    for (const DebuggedAdData& view : kDebuggedAdData)
        AddOptionalView(std::string(page.prefix) + view.name, [this, format = page.format, read = view.read] {
            return read(Last(format));
        }, priority++);
}

void TovaloDebugger::AddButtons(const Page& page) {
    const std::string prefix = page.prefix;
    // Buttons end the block: for the banner, Load is 160, Show 161, Hide 162 and Destroy 163.
    const int at = page.base + 60;
    IAd& (*facade)() = page.facade;
    AddOptionalButton(prefix + "Load", [facade] { facade().Load(); }, at);
    if (page.format == Format::RewardedVideo)
        AddOptionalButton(prefix + "Show", [this] {
            // Both callbacks only log, so the outcome of a test show can be read from the log; the
            // tag is the one set when the button is pressed.
            Tovalo::RewardedVideo().Show([] { Tovalo::Instance().Logger().Info("Rewarded Video watched"); },
                                         [] { Tovalo::Instance().Logger().Info("Rewarded Video aborted"); }, testTag_);
        }, at + 1);
    else
        AddOptionalButton(prefix + "Show", [this, facade] { facade().Show(testTag_); }, at + 1);
    if (auto* partial = page.partial) {
        AddOptionalButton(prefix + "Hide", [partial] { partial()->Hide(); }, at + 2);
        AddOptionalButton(prefix + "Destroy", [partial] { partial()->Destroy(); }, at + 3);
    }
}

}  // namespace BrenmoorGames::TovaloModule
