// What handing one analytics event to a substitute costs the frame that sends it: the Firebase
// and Adjust substitutes' hand-over, and the event log's own Append, against a raw SQLite
// insert of the same row into a WAL file (what logging on the main thread would cost),
// measured in the same run. The writing itself happens on the substitutes' and the log's threads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "outside/adjust/DevAdjust.h"
#include "outside/eventlog/EventLog.h"
#include "outside/firebase/DevFirebase.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wrapling-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const char* kParameters = R"({"LevelID":"7","LevelState":"Start"})";

void BM_EventLogAppend(benchmark::State& state) {
    BenchFolder folder;
    outside::EventLog log(folder.path() / outside::EventLog::kFileName);
    for (auto _ : state)
        log.Append({.service = "Firebase", .name = "level_event", .parameters = kParameters, .rejection = "", .notes = ""});
}
// A fixed count below the log's bound on waiting events, so every Append queues its event.
constexpr int kEvents = 50000;
BENCHMARK(BM_EventLogAppend)->Iterations(kEvents);

void BM_FirebaseLogEvent(benchmark::State& state) {
    BenchFolder folder;
    outside::EventLog log(folder.path() / outside::EventLog::kFileName);
    outside::DevFirebase firebase({}, {}, std::mt19937_64(1), outside::OutsideClock::Driven(), folder.path(), "", &log);
    for (auto _ : state)
        firebase.analytics().LogEvent("level_event", {{"LevelID", std::string("7")}, {"LevelState", std::string("Start")}});
}
BENCHMARK(BM_FirebaseLogEvent)->Iterations(kEvents);

void BM_AdjustTrackEvent(benchmark::State& state) {
    BenchFolder folder;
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

// The reference: the same row written where it is sent, one transaction per event.
void BM_RawSqliteInsert(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "raw.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE events (id INTEGER PRIMARY "
                 "KEY, time REAL, service TEXT, name TEXT, parameters TEXT, rejection TEXT, notes TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO events (time, service, name, parameters, rejection, notes) VALUES (?, ?, ?, ?, '', '')",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_bind_double(insert, 1, outside::EventLog::Now());
        sqlite3_bind_text(insert, 2, "Firebase", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "level_event", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, kParameters, -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteInsert)->Iterations(kEvents);

}  // namespace
