// The main thread's cost of one custom event sent through Tallio to the Adjust and Firebase
// services, with in-process SDK doubles that only count what they are handed, against a
// bare std::function call carrying the same name and parameters, measured in the same run.
// The loggers run at their packaged levels, as in the game.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "sdk/analytics/AdjustAnalyticsService.h"
#include "sdk/analytics/FirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/core/logging/LogManager.h"

namespace {

using namespace BrenmoorGames::TallioModule;

class CountingAdjust final : public AdjustSdk {
public:
    std::size_t tracked = 0;
    void Start(AdjustConfig) override {}
    void TrackEvent(AdjustEvent event) override { tracked += event.callbackParameters.size(); }
    void TrackAdRevenue(AdjustAdRevenue) override {}
    void SetOfflineMode(bool) override {}
    void OnPause() override {}
    void OnResume() override {}
    void SetDeviceToken(std::string) override {}
    void AppWillOpenUrl(std::string) override {}
    std::string GetAdid() const override { return "bench-device"; }
    std::optional<AdjustAttribution> GetAttribution() const override { return {}; }
};

class CountingFirebase final : public FirebaseAnalyticsSdk {
public:
    std::size_t logged = 0;
    void LogEvent(std::string, std::vector<AnalyticsParameter> parameters) override { logged += parameters.size(); }
    void SetUserProperty(std::string, std::string) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserId(std::string) override {}
};

const AnalyticsParameters& LevelParameters() {
    static const AnalyticsParameters parameters{{"LevelID", std::string("7")}, {"LevelState", std::string("Start")}};
    return parameters;
}

/// A world with the packaged configurations and both services started.
struct Setup {
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    engine::Resources resources{WRAPLING_ASSETS_DIR};
    engine::World world{{&prefs, &resources}};
    CountingAdjust adjust;
    CountingFirebase firebase;

    Setup() {
        BrenmoorGames::Utilities::LogManager::LoadConfig(resources);
        AdjustAnalyticsService::UseSdk(&adjust, nullptr, nullptr);
        FirebaseAnalyticsService::UseSdk(&firebase);
        AdjustAnalyticsService::Inject();
        FirebaseAnalyticsService::Inject();
        BrenmoorGames::Toolkin::BGFirebaseBridge::Instance().SetState(BrenmoorGames::Toolkin::InitializationResult::Initialized);
        for (IAnalyticsService* service : Tallio::Services()) service->Initialize();
    }
    ~Setup() {
        AdjustAnalyticsService::UseSdk(nullptr, nullptr, nullptr);
        FirebaseAnalyticsService::UseSdk(nullptr);
    }
};

void BM_TallioCustomEventToAdjustAndFirebase(benchmark::State& state) {
    Setup setup;
    if (!AdjustAnalyticsService::Instance().Ready() || !FirebaseAnalyticsService::Instance().Ready())
        return state.SkipWithError("the services did not start");
    const std::string name = "LevelEvent";
    for (auto _ : state) {
        for (IAnalyticsService* service : Tallio::Services()) service->SendCustom(name, LevelParameters());
    }
    benchmark::DoNotOptimize(setup.adjust.tracked + setup.firebase.logged);
    state.counters["events"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TallioCustomEventToAdjustAndFirebase)->Unit(benchmark::kMicrosecond);

void BM_BareFunctionCall(benchmark::State& state) {
    std::size_t handed = 0;
    std::function<void(const std::string&, const AnalyticsParameters&)> send =
        [&handed](const std::string& eventName, const AnalyticsParameters& parameters) {
            handed += eventName.size() + parameters.size();
        };
    benchmark::DoNotOptimize(send);
    const std::string name = "LevelEvent";
    for (auto _ : state) send(name, LevelParameters());
    benchmark::DoNotOptimize(handed);
}
BENCHMARK(BM_BareFunctionCall)->Unit(benchmark::kMicrosecond);

}  // namespace
