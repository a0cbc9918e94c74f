// The ad layer's cost on its two hot paths, against the bare mechanisms they are built on,
// in the same run: a facade IsLoaded plus Show against a std::function call, and one SDK
// callback through the unit-id filter and the main-thread hand-off against a bare
// dispatcher enqueue. Callbacks are measured in batches of a thousand drained by one frame, as a frame
// drains them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "sdk/ads/mediation/ApplovinMediationService.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/remoteconfig/Nimbra.h"

using namespace BrenmoorGames::TovaloModule;
using BrenmoorGames::Toolkin::EngineMainThreadDispatcher;
using BrenmoorGames::Toolkin::SubscriptionId;

namespace {

// The configuration, the simulated callback and the reported ad info must all carry this same id,
// or the unit-id filter would not match them.
constexpr const char* kUnit = "bench-inter";
constexpr int kBatch = 1000;

/// Always ready, answering on the calling thread; only full-screen callbacks are kept.
class BenchMediationSdk final : public MediationSdk {
public:
    // Keeps a single handler, so a later subscription replaces the earlier one.
    SubscriptionId SubscribeSdkInitialized(std::function<void(const SdkConfiguration&)> handler) override {
        onStarted_ = std::move(handler);
        return ++nextId_;
    }
    SubscriptionId Subscribe(FullScreenFormat format, FullScreenCallbacks callbacks) override {
        if (format == FullScreenFormat::Interstitial) interstitial_.emplace(++nextId_, std::move(callbacks));
        return nextId_;
    }
    SubscriptionId Subscribe(AdViewFormat, AdViewCallbacks) override { return ++nextId_; }
    void Unsubscribe(SubscriptionId id) override { interstitial_.erase(id); }
    void SetVerboseLogging(bool) override {}
    void SetSdkKey(std::string) override {}
    void SetUserId(std::string) override {}
    // Answers before it returns, so a handler must already be subscribed: calling an empty
    // std::function throws.
    void InitializeSdk() override { onStarted_(SdkConfiguration{true, ConsentDialogState::DoesNotApply, "US"}); }
    bool IsInitialized() const override { return true; }
    SdkConfiguration GetSdkConfiguration() const override { return {true, ConsentDialogState::DoesNotApply, "US"}; }
    void SetIsAgeRestrictedUser(bool) override {}
    void SetMuted(bool) override {}
    void SetCreativeDebuggerEnabled(bool) override {}
    void SetHasUserConsent(bool) override {}
    void ShowMediationDebugger() override {}
    void Load(FullScreenFormat, const std::string&) override {}
    bool IsReady(FullScreenFormat, const std::string&) const override { return true; }
    void Show(FullScreenFormat, const std::string&, std::optional<std::string>, std::string) override {}
    void CreateBanner(const std::string&, AdViewPosition) override {}
    void CreateBanner(const std::string&, float, float) override {}
    void CreateMrec(const std::string&, AdViewPosition) override {}
    void SetWidth(AdViewFormat, const std::string&, float) override {}
    void SetExtraParameter(AdViewFormat, const std::string&, std::string, std::string) override {}
    void SetBackgroundColor(AdViewFormat, const std::string&, engine::Color) override {}
    void SetCustomData(AdViewFormat, const std::string&, std::string) override {}
    void SetPlacement(AdViewFormat, const std::string&, std::optional<std::string>) override {}
    void Show(AdViewFormat, const std::string&) override {}
    void Hide(AdViewFormat, const std::string&) override {}
    void Destroy(AdViewFormat, const std::string&) override {}
    float ScreenDensity() const override { return 1; }
    float AdaptiveBannerHeight(float) const override { return 50; }

    /// What the SDK's thread does for one revenue report: every interstitial subscriber hears it.
    void RevenuePaid(const AdInfo& info) const {
        // A handler must not unsubscribe itself from inside this call, since erasing its entry
        // would invalidate the iterator of the running loop.
        for (const auto& [id, callbacks] : interstitial_) callbacks.onRevenuePaid(kUnit, info);
    }

private:
    std::function<void(const SdkConfiguration&)> onStarted_;
    std::map<SubscriptionId, FullScreenCallbacks> interstitial_;
    SubscriptionId nextId_ = 0;
};

/// The ad module started against the bench SDK, as the app starts it.
class AdWorld {
public:
    // Start-up runs in a fixed order: the configuration files are written, logging is configured,
    // the world is made, the bench SDK is put in place, and only then are the services injected
    // and initialized.
    AdWorld() : dir_(MakeDir()), resources_(dir_) {
        Write("NimbraConfig", R"({"Enabled": true})");
        // Raising the loggers to Error keeps lesser messages from adding their cost to the
        // timings.
        Write("LoggerConfig", R"({"Loggers": {"Tovalo": "Error", "Tovalo-Applovin": "Error", "Nimbra": "Error"}})");
        // With automatic loading off, start-up requests no ads of its own.
        Write("TovaloConfig", R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
            "AutoLoadRewardedVideoAfterInit": false})");
        // The unit id is spliced in from kUnit, giving "_androidInterstitialAdUnitID":
        // "bench-inter".
        Write("ApplovinMediationServiceConfig",
              std::string(R"({"_maxSdkKey": "key", "_androidInterstitialAdUnitID": ")") + kUnit + "\"}");
        BrenmoorGames::Utilities::LogManager::LoadConfig(resources_);
        // Fixes the reported network state, so the run does not depend on the connection of the
        // machine.
        BrenmoorGames::Toolkin::SystemReachability::SetOverride(
            BrenmoorGames::Toolkin::NetworkReachability::ReachableViaLocalAreaNetwork);
        world_ = std::make_unique<engine::World>(engine::World::Services{&prefs_, &resources_});
        // Must come before the service is initialized, so that it starts on the bench SDK.
        ApplovinMediationService::UseSdk(&sdk_);
        EngineMainThreadDispatcher::Inject();
        ApplovinMediationService::Inject();
        Tovalo::Inject();
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Tovalo::Instance().Initialize();
        // Three frames, 0.05 seconds of world time, let work queued during start-up run before
        // anything is measured.
        for (int i = 0; i < 3; ++i) world_->Step(1.0 / 60);
        std::filesystem::remove_all(dir_);
    }
    ~AdWorld() = delete;  // the singletons it starts live until the process ends
    /// Made once for the whole run; its folder is removed right away, once the assets are read.
    static AdWorld& Get() {
        // Held through a pointer because the deleted destructor rules out a static object. The
        // first caller pays for start-up, which is why the benchmarks call this before their timed
        // loops.
        static AdWorld* ads = new AdWorld;
        return *ads;
    }
    const BenchMediationSdk& sdk() const { return sdk_; }
    /// One frame: the dispatcher drains its queue and the routines it started end.
    void Frame() { world_->Step(1.0 / 60); }

private:
    static std::filesystem::path MakeDir() {
        // The string has to be writable and end in six X characters, because mkdtemp replaces them
        // in place with a unique suffix.
        std::string pattern = (std::filesystem::temp_directory_path() / "ad-bench-XXXXXX").string();
        return mkdtemp(pattern.data());
    }
    void Write(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(dir_ / "Config");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(dir_ / "Config" / (name + ".json")) << json;
    }

    // Must stay declared before resources_, which is constructed from it; members are initialized
    // in declaration order.
    std::filesystem::path dir_;
    engine::PlayerPrefs prefs_ = engine::PlayerPrefs::InMemory();
    engine::Resources resources_;
    BenchMediationSdk sdk_;
    // A pointer, so that the world can be made in the constructor's body, once the configuration
    // files exist. It is given the addresses of prefs_ and resources_, which therefore have to
    // outlive it.
    std::unique_ptr<engine::World> world_;
};

void BM_StdFunctionCall(benchmark::State& state) {
    int calls = 0;
    std::function<void()> call = [&calls] { ++calls; };
    for (auto _ : state) {
        call();
        // Makes the compiler treat the counter as used, so it cannot drop the call being timed.
        benchmark::DoNotOptimize(calls);
    }
}
BENCHMARK(BM_StdFunctionCall);

void BM_FacadeIsLoadedAndShow(benchmark::State& state) {
    // Called only to have the ad module started; the facade is then reached through Tovalo.
    AdWorld::Get();
    InterstitialAd& interstitial = Tovalo::Interstitial();
    // Once an error is set, the timed loop below runs no iterations, so a disabled facade cannot
    // yield a misleadingly fast result.
    if (!interstitial.Enabled()) state.SkipWithError("the interstitial facade is not enabled");
    // Built outside the loop to keep its construction out of the measured time.
    const AdTag tag = "level_end";
    for (auto _ : state) {
        benchmark::DoNotOptimize(interstitial.IsLoaded());
        interstitial.Show(tag);
    }
}
BENCHMARK(BM_FacadeIsLoadedAndShow);

void BM_BareDispatcherEnqueue(benchmark::State& state) {
    AdWorld& ads = AdWorld::Get();
    int runs = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) EngineMainThreadDispatcher::Enqueue([&runs] { ++runs; });
        // Draining inside the timed loop counts both the enqueue and the run of each callback, and
        // keeps the queue from growing between iterations.
        ads.Frame();
    }
    benchmark::DoNotOptimize(runs);
    // One iteration stands for a whole batch: 50 iterations are reported as 50,000 items, which
    // makes the rate one per callback.
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareDispatcherEnqueue)->Unit(benchmark::kMicrosecond);

void BM_SdkCallbackThroughFilterAndHandOff(benchmark::State& state) {
    AdWorld& ads = AdWorld::Get();
    AdInfo info;
    info.adUnitIdentifier = kUnit;
    info.revenue = 0.002;
    int revenues = 0;
    Tovalo::Interstitial().RevenueDataObtained.Add(engine::DelegateKey::Named(&revenues),
                                                   [&revenues](AdData, AdRevenueData) { ++revenues; });
    for (auto _ : state) {
        // The reports are made on the benchmark's own thread, so the figure holds the cost of the
        // filter and the hand-off but no contention between threads.
        for (int i = 0; i < kBatch; ++i) ads.sdk().RevenuePaid(info);
        ads.Frame();
    }
    // The count has to match exactly, as 20 iterations must deliver 20,000 reports. Otherwise the
    // filter or the hand-off lost some, and the time would describe a shorter path. The check can
    // follow the loop directly because each batch is drained by its own frame.
    if (revenues != state.iterations() * kBatch) state.SkipWithError("a revenue report did not reach the facade");
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SdkCallbackThroughFilterAndHandOff)->Unit(benchmark::kMicrosecond);

}  // namespace
