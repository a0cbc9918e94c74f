// The main thread's cost of one custom event sent through Tallio to the Adjust and Firebase
// services: with in-process SDK doubles that only count what they are handed, and with the
// development substitutes that check the event and append it to the local event log; against
// a bare std::function call carrying the same name and parameters and a raw SQLite insert of
// the logged row, measured in the same run. The loggers run at their packaged levels, as in
// the game.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "RawEventInsert.h"
#include "ScratchFolder.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "outside/adjust/DevAdjust.h"
#include "outside/eventlog/EventLog.h"
#include "outside/firebase/DevFirebase.h"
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


/// A world with the packaged configurations and both services started on `adjust` and `firebase`.
struct Setup {
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    engine::Resources resources{WRAPLING_ASSETS_DIR};
    engine::World world{{&prefs, &resources}};

    Setup(AdjustSdk& adjust, FirebaseAnalyticsSdk& firebase) {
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

/// One event a round through every registered service.
void SendRounds(benchmark::State& state) {
    if (!AdjustAnalyticsService::Instance().Ready() || !FirebaseAnalyticsService::Instance().Ready())
        return state.SkipWithError("the services did not start");
    const std::string name = "LevelEvent";
    for (auto _ : state) {
        for (IAnalyticsService* service : Tallio::Services()) service->SendCustom(name, LevelParameters());
    }
    state.counters["events"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TallioCustomEventToAdjustAndFirebase(benchmark::State& state) {
    CountingAdjust adjust;
    CountingFirebase firebase;
    Setup setup(adjust, firebase);
    SendRounds(state);
    benchmark::DoNotOptimize(adjust.tracked + firebase.logged);
}
BENCHMARK(BM_TallioCustomEventToAdjustAndFirebase)->Unit(benchmark::kMicrosecond);

// A fixed count below the event log's bound on waiting events, so every event is queued.
constexpr int kLoggedEvents = 20000;

void BM_TallioCustomEventToBothSubstitutes(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    outside::EventLog log(folder.path() / outside::EventLog::kFileName);
    outside::DevAdjust adjust({}, std::mt19937_64(1), outside::OutsideClock::Driven(), folder.path(), &log);
    outside::DevFirebase firebase({}, {}, std::mt19937_64(1), outside::OutsideClock::Driven(), folder.path(), "", &log);
    Setup setup(adjust, firebase.analytics());
    SendRounds(state);
}
BENCHMARK(BM_TallioCustomEventToBothSubstitutes)->Iterations(kLoggedEvents)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteInsertOfTheLoggedRow(benchmark::State& state) { benchsupport::RawEventInsert(state); }
BENCHMARK(BM_RawSqliteInsertOfTheLoggedRow)->Iterations(kLoggedEvents)->Unit(benchmark::kMicrosecond);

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
