// What handing one analytics event to a substitute costs the frame that sends it: the Firebase
// and Adjust substitutes' hand-over, and the event log's own Append, against a raw SQLite
// insert of the same row into a WAL file (what logging on the main thread would cost),
// measured in the same run. The writing itself happens on the substitutes' and the log's threads.
#include <benchmark/benchmark.h>

#include <string>

#include "RawEventInsert.h"
#include "ScratchFolder.h"
#include "outside/adjust/DevAdjust.h"
#include "outside/eventlog/EventLog.h"
#include "outside/firebase/DevFirebase.h"

namespace {


const char* kParameters = R"({"LevelID":"7","LevelState":"Start"})";

void BM_EventLogAppend(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    outside::EventLog log(folder.path() / outside::EventLog::kFileName);
    for (auto _ : state)
        log.Append({.service = "Firebase", .name = "level_event", .parameters = kParameters, .rejection = "", .notes = ""});
}
// A fixed count below the log's bound on waiting events, so every Append queues its event.
constexpr int kEvents = 50000;
BENCHMARK(BM_EventLogAppend)->Iterations(kEvents);

void BM_FirebaseLogEvent(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    outside::EventLog log(folder.path() / outside::EventLog::kFileName);
    outside::DevFirebase firebase({}, {}, std::mt19937_64(1), outside::OutsideClock::Driven(), folder.path(), "", &log);
    for (auto _ : state)
        firebase.analytics().LogEvent("level_event", {{"LevelID", std::string("7")}, {"LevelState", std::string("Start")}});
}
BENCHMARK(BM_FirebaseLogEvent)->Iterations(kEvents);

void BM_AdjustTrackEvent(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    outside::EventLog log(folder.path() / outside::EventLog::kFileName);
    outside::DevAdjust adjust({}, std::mt19937_64(1), outside::OutsideClock::Driven(), folder.path(), &log);
    BrenmoorGames::TallioModule::AdjustConfig config;
    config.appToken = "benchapptokn";
    adjust.Start(std::move(config));
    for (auto _ : state) {
        BrenmoorGames::TallioModule::AdjustEvent event;
        event.token = "o08nau";
        event.callbackParameters = {{"LevelID", "7"}, {"LevelState", "Start"}};
        adjust.TrackEvent(std::move(event));
    }
}
BENCHMARK(BM_AdjustTrackEvent)->Iterations(kEvents);

void BM_RawSqliteInsert(benchmark::State& state) { benchsupport::RawEventInsert(state); }
BENCHMARK(BM_RawSqliteInsert)->Iterations(kEvents);

}  // namespace
