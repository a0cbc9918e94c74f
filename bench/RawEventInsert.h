#pragma once
// The reference the event benchmarks compare with: the event log's row written where the
// event is sent, into a WAL SQLite file, one transaction per event.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "ScratchFolder.h"
#include "outside/eventlog/EventLog.h"

namespace benchsupport {

inline void RawEventInsert(benchmark::State& state) {
    ScratchFolder folder;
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
        sqlite3_bind_text(insert, 4, R"({"LevelID":"7","LevelState":"Start"})", -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace benchsupport
