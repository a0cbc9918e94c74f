#pragma once
// The local event log: every event a substitute accepts or rejects becomes a row of
// `events.sqlite` in the data folder. Appending only queues the event; a thread of the log
// writes the queue in batched transactions, so no frame waits for the disk. An event is
// acknowledged once its transaction has committed; from then on a killed process keeps it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "outside/eventlog/LoggedEvent.h"

namespace outside {

class EventLog {
public:
    static constexpr std::string_view kFileName = "events.sqlite";
    static constexpr std::string_view kTag = "Outside-EventLog";

    struct Options {
        /// How long the writer gathers events before it commits them as one transaction.
        std::chrono::milliseconds batchWindow{20};
        /// How long one attempt waits for another connection's lock.
        int busyTimeoutMs = 100;
        /// The pause before the writer tries a locked or unusable file again.
        std::chrono::milliseconds retryDelay{250};
        /// Events waiting past this many (a file locked for long) are refused, newest first, so
        /// memory stays bounded; each refusal is logged.
        std::size_t maxWaiting = 100000;
    };

    /// The file is opened by the writer thread; problems with it are logged, never thrown.
    explicit EventLog(std::filesystem::path file) : EventLog(std::move(file), Options{}) {}
    EventLog(std::filesystem::path file, Options options);
    /// Writes what is still queued, waiting up to a few seconds for a locked file.
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Queues `event` (its time set now when 0). Any thread; never touches the disk.
    void Append(LoggedEvent event);
    /// Waits until every event appended before the call is acknowledged, or `limit` has
    /// passed; true when they all are.
    bool Flush(std::chrono::milliseconds limit = std::chrono::seconds(5));
    /// Events committed so far.
    std::uint64_t acknowledged() const;
    /// Transactions committed so far (each one batch).
    std::uint64_t transactions() const;
    const std::filesystem::path& file() const { return file_; }

    /// The seconds since the Unix epoch, as events are stamped.
    static double Now();

private:
    struct Writer;  // the file as the writer has it open, and whether a problem with it was logged

    // The writer runs on a thread of the log on the desktop, on the page's event loop in the
    // browser; these are what the two differ in.
    void StartWriter();
    void StopWriter();
    void WakeWriter();
    void Write(std::stop_token stop);
    /// Moves a damaged file out of the way with one warning; false when it cannot be moved.
    bool SetAside(std::string_view why);
    /// Commits `batch` as one transaction; false (the problem logged once) when the file would
    /// not take it. The writer only, without the lock.
    bool Commit(std::vector<LoggedEvent>& batch);
    /// After a commit attempt of `batch`, under the lock: counts it, or puts it back in front.
    void Settle(std::vector<LoggedEvent>& batch, bool committed);

    std::filesystem::path file_;
    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable written_;
    std::vector<LoggedEvent> waiting_;
    std::uint64_t appended_ = 0;
    std::uint64_t acknowledged_ = 0;
    std::uint64_t transactions_ = 0;
    int flushers_ = 0;
    bool refusing_ = false;
    bool setAside_ = false;  // writer thread only
    std::unique_ptr<Writer> writer_;
    [[maybe_unused]] bool writeScheduled_ = false;  // the browser's writer has a timer set
    std::jthread thread_;  // last: it starts once the rest exists
};

}  // namespace outside
