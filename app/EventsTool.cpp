/*
 * Lists the local event log and drives a run that sends one event and shows what was logged for
 * it. Both ways read the log file through ReadRows, which turns log errors into
 * std::runtime_error. EventSender is a small state machine advanced by Step: it waits for the
 * analytics module, sends, lets some frames pass for the workers, then flushes the log and prints
 * the rows added since. Its state moves from startedAt_ through ready_ to framesSinceSent_, and
 * exitCode_ is settled by the time Step returns true.
 */
#include "app/EventsTool.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/AppServices.h"
#include "outside/eventlog/EventLog.h"
#include "outside/eventlog/EventLogFile.h"
#include "sdk/analytics/Tallio.h"

namespace app {
namespace {

using BrenmoorGames::TallioModule::Tallio;

// The workers take what they were handed by the time the frame after next has advanced
// their clock (an advance returns once every due task has run).
constexpr int kFramesForTheWorkers = 2;

// Takes the event by value so its strings and parameters can be moved into the row.
tools::EventRow ToRow(outside::LoggedEvent event) {
    return {.id = event.id,
            .time = event.time,
            .service = std::move(event.service),
            .name = std::move(event.name),
            .parameters = std::move(event.parameters),
            .rejection = std::move(event.rejection),
            .notes = std::move(event.notes)};
}

std::vector<tools::EventRow> ReadRows(const std::filesystem::path& file, std::int64_t afterId) {
    std::error_code missing;
    // The error code form does not throw; a path that cannot be examined is reported like a
    // missing log.
    if (!std::filesystem::exists(file, missing))
        throw std::runtime_error("no event log at " + file.string() +
                                 " yet (it is written once an analytics substitute has been sent an event)");
    std::vector<tools::EventRow> rows;
    try {
        for (auto& event : outside::EventLogFile(file, outside::EventLogFile::Access::Read).ReadAfter(afterId))
            rows.push_back(ToRow(std::move(event)));
    } catch (const outside::EventLogError& e) {
        // Only damage gets the added hint, since other errors do not lead to the log being set
        // aside.
        if (e.damaged()) throw std::runtime_error(std::string(e.what()) + "; the next run sets it aside and starts a fresh log");
        throw std::runtime_error(e.what());
    }
    return rows;
}

// Logs that a run found damaged and set aside, oldest first: the events listed start after them.
std::vector<std::filesystem::path> SetAsideLogs(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::filesystem::path> aside;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = item.path().filename().string();
        // Companion files ending in -wal or -journal are passed over, so one set-aside log is not
        // listed several times.
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-journal")) aside.push_back(item.path());
    }
    // Sorts by path, so "oldest first" holds as long as the text after ".corrupt-" sorts by age.
    std::sort(aside.begin(), aside.end());
    return aside;
}

// The id of the last row, which relies on rows coming in id order. A log that is missing or
// unreadable counts as empty and gives 0, so that a first run can still send.
std::int64_t LastId(const std::filesystem::path& file) {
    try {
        const auto rows = ReadRows(file, 0);
        return rows.empty() ? 0 : rows.back().id;
    } catch (const std::runtime_error&) {
        return 0;
    }
}

}  // namespace

int RunEventsList(const std::filesystem::path& dataDir, const tools::EventsListOptions& options, std::ostream& out,
                  std::ostream& err) {
    const auto file = dataDir / outside::EventLog::kFileName;
    for (const auto& aside : SetAsideLogs(file))
        err << "wrapling events: a damaged event log was set aside as " << aside.string()
            << "; the events listed begin after it\n";
    // Each call of the reader opens the file afresh, so it also sees events written since the call
    // before.
    return tools::RunEventsList(options, [&](std::int64_t afterId) { return ReadRows(file, afterId); }, out, err);
}

bool EventSender::Step(AppServices& services, std::ostream& out, std::ostream& err) {
    if (!startedAt_) {
        startedAt_ = std::chrono::steady_clock::now();
        // The continuation holds a share of ready_ and not `this`, so it can still run after the
        // sender is gone.
        Tallio::Instance().WhenReady([ready = ready_](BrenmoorGames::Toolkin::InitializationResult result) {
            *ready = result == BrenmoorGames::Toolkin::InitializationResult::Initialized;
        });
    }
    // Negative until Send sets it to 0. The next calls count 1, 2 and 3, and only 3 exceeds the
    // limit of 2, so Finish runs on the third Step after the one that sent.
    if (framesSinceSent_ >= 0) return ++framesSinceSent_ > kFramesForTheWorkers && Finish(services, out, err);
    // An optional without a value does not equal false, so this matches only a reported failure; a
    // module still pending goes on to the time limit below.
    if (*ready_ == false) {
        err << "wrapling events send: the analytics module failed to initialize (see the log in the data folder)\n";
        exitCode_ = 1;
        return true;
    }
    if (!*ready_) {
        if (std::chrono::steady_clock::now() - *startedAt_ < kReadyLimit) return false;
        err << fmt::format("wrapling events send: the analytics module was not ready after {} s\n",
                           kReadyLimit.count());
        exitCode_ = 1;
        return true;
    }
    Send(services, out);
    return false;
}

void EventSender::Send(AppServices& services, std::ostream& out) {
    // Read before the event goes out, so that Finish can leave out everything logged earlier.
    // Without a log the id stays at 0.
    if (auto* substitutes = services.substitutes(); substitutes && substitutes->eventLog())
        lastIdBefore_ = LastId(substitutes->eventLog()->file());
    std::string names;
    for (auto* service : Tallio::Services()) {
        service->SendCustom(event_.name, event_.parameters);
        names += names.empty() ? "" : ", ";
        names += BrenmoorGames::Utilities::ShortTypeNameOf(*service);
    }
    out << fmt::format("sent {} with {} parameters to {}\n", event_.name, event_.parameters.size(), names);
    // Switches Step from waiting for the module to counting frames, so the event is sent only
    // once.
    framesSinceSent_ = 0;
}

// Returns true on every path, which ends the run; success and failure differ only in exitCode_.
bool EventSender::Finish(AppServices& services, std::ostream& out, std::ostream& err) {
    auto* substitutes = services.substitutes();
    outside::EventLog* log = substitutes ? substitutes->eventLog() : nullptr;
    if (!log) {
        err << "wrapling events send: this run keeps no event log (the data folder cannot be written)\n";
        exitCode_ = 1;
        return true;
    }
    // The rows are read back from the file, so the log has to be written out first.
    if (!log->Flush()) {
        err << "wrapling events send: the event log " << log->file().string()
            << " could not be written in time (see the log)\n";
        exitCode_ = 1;
        return true;
    }
    try {
        tools::PrintEventTable(ReadRows(log->file(), lastIdBefore_), true, out);
    } catch (const std::runtime_error& e) {
        err << "wrapling events send: " << e.what() << "\n";
        exitCode_ = 1;
    }
    return true;
}

}  // namespace app
